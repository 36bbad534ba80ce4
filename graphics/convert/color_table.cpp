/*
 * Turns the indexes of 1- and 8-bit rows into pixels by lookup. A table is filled once, with its
 * colours already converted to the target space, so that expanding a row does no colour
 * arithmetic.
 */
#include "graphics/convert/color_table.h"

#include <cstring>

namespace {

// The channel count is a template argument, so each copy has a fixed size, and the bit depth is
// tested once per row instead of once per pixel.
template <int kChannels>
void ExpandIndexes(const PixelBytes* entries, bool one_bit, uint8_t* dest, int dest_step,
                   const uint8_t* row, int32_t left, int32_t count) {
  const auto expand = [=](auto index_at) {
    for (int32_t i = 0; i < count; ++i) {
      std::memcpy(dest + i * dest_step, entries[index_at(left + i)].data(), kChannels);
    }
  };
  if (one_bit) {
    expand([row](int32_t x) { return GetBit(row, x) ? 1 : 0; });
  } else {
    expand([row](int32_t x) { return row[x]; });
  }
}

}  // namespace

ColorTable ColorTable::FromPalette(std::span<const uint32_t> palette, ColorSpace from,
                                   ColorSpace to, const ColorConverter& converter) {
  ColorTable table;
  table.space_ = to;
  // The size alone tells the depth: two entries mean that rows are read as bits, any other number
  // that they are read as bytes. There must be no more than kPaletteSize entries.
  table.one_bit_ = palette.size() == 2;
  for (size_t i = 0; i < palette.size(); ++i) {
    table.entries_[i] = converter.ConvertColor(palette[i], from, to);
  }
  return table;
}

ColorTable ColorTable::FromGrayRamp(int32_t bpp, ColorSpace to, const ColorConverter& converter) {
  ColorTable table;
  table.space_ = to;
  table.one_bit_ = bpp == 1;
  const int last = (1 << bpp) - 1;
  for (int i = 0; i <= last; ++i) {
    // The ramp spans the full range at either depth: 1 bit gives 0 and 255, 8 bits give each index
    // itself.
    const auto gray = static_cast<uint8_t>(i * 255 / last);
    table.entries_[i] = converter.ConvertPixel({gray}, ColorSpace::kGray, to);
  }
  return table;
}

void ColorTable::Expand(uint8_t* dest, int dest_step, const uint8_t* row, int32_t left,
                        int32_t count) const {
  const auto expand = space_ == ColorSpace::kGray  ? ExpandIndexes<1>
                      : space_ == ColorSpace::kRgb ? ExpandIndexes<3>
                                                   : ExpandIndexes<4>;
  expand(entries_.data(), one_bit_, dest, dest_step, row, left, count);
}
