/*
 * Converts rows of pixels between gray, RGB and CMYK. A row goes through the ICC transform if
 * there is one, is moved as a block if both layouts are the same and packed, and otherwise goes to
 * the formula found in a table by its two colour spaces. Single pixels take the same path as a row
 * of one, so both give equal results.
 */
#include "graphics/convert/color_converter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codec/icc/cmyk.h"
#include "codec/icc/icc_module.h"
#include "graphics/codec_access.h"

namespace {

using enum ColorSpace;

// The order of the branches matters: equal spaces are copied first, and CMYK becomes RGB before
// anything else, so CMYK to gray is the RGB formula applied to that result. What remains is RGB to
// gray, then gray to RGB or CMYK.
template <ColorSpace kFrom, ColorSpace kTo>
void ConvertByFormula(uint8_t* dest, const uint8_t* source) {
  if constexpr (kFrom == kTo) {
    std::memcpy(dest, source, ChannelCount(kTo));
  } else if constexpr (kFrom == kCmyk) {
    uint8_t bgr[3];
    // Colours lie in memory as blue, green, red, so red goes to the last byte.
    KW_CmykToRgb(source[0], source[1], source[2], source[3], &bgr[2], &bgr[1], &bgr[0]);
    ConvertByFormula<kRgb, kTo>(dest, bgr);
  } else if constexpr (kFrom == kRgb) {
    static_assert(kTo == kGray);
    dest[0] = static_cast<uint8_t>(Luminance(source[2], source[1], source[0]));
  } else if constexpr (kTo == kRgb) {
    dest[0] = dest[1] = dest[2] = source[0];
  } else {
    dest[0] = dest[1] = dest[2] = 0;
    // Gray is carried by the black channel alone: level 200 gives 0, 0, 0, 55.
    dest[3] = static_cast<uint8_t>(255 - source[0]);
  }
}

template <ColorSpace kFrom, ColorSpace kTo>
void ConvertRowByFormula(uint8_t* dest, int dest_step, const uint8_t* source, int source_step,
                         int32_t count) {
  for (; count > 0; --count, dest += dest_step, source += source_step) {
    ConvertByFormula<kFrom, kTo>(dest, source);
  }
}

struct Formula {
  ColorSpace from;
  ColorSpace to;
  void (*convert_row)(uint8_t*, int, const uint8_t*, int, int32_t);
};

template <ColorSpace kFrom, ColorSpace kTo>
constexpr Formula kFormula = {kFrom, kTo, ConvertRowByFormula<kFrom, kTo>};

// RGB to CMYK is absent. ConvertRow would find no entry for it and write nothing, hence its
// precondition.
constexpr Formula kFormulas[] = {
    kFormula<kRgb, kRgb>,   kFormula<kRgb, kGray>,  kFormula<kCmyk, kRgb>, kFormula<kCmyk, kGray>,
    kFormula<kCmyk, kCmyk>, kFormula<kGray, kGray>, kFormula<kGray, kRgb>, kFormula<kGray, kCmyk>,
};

struct Channels {
  int count;
  int step;
};

// Copies pixels between two packings. Channels that the source lacks repeat its last one.
void Repack(uint8_t* dest, Channels to, const uint8_t* source, Channels from, int32_t count) {
  for (int channel = 0; channel < to.count; ++channel) {
    // From one channel to three, the source channels read are 0, 0, 0, so a gray level fills blue,
    // green and red.
    const int source_channel = std::min(channel, from.count - 1);
    for (int32_t i = 0; i < count; ++i) {
      dest[i * to.step + channel] = source[i * from.step + source_channel];
    }
  }
}

}  // namespace

// A kept transform thus implies a module, which TransformRow relies on when it uses module_
// unchecked.
ColorConverter::ColorConverter(KW_IccTransform* transform)
    : module_(CurrentIccModule()), transform_(module_ ? transform : nullptr) {}

void ColorConverter::ConvertRow(uint8_t* dest, PixelLayout to, const uint8_t* source,
                                PixelLayout from, int32_t count) const {
  if (transform_) return TransformRow(dest, to, source, from, count);
  // The step must equal the channel count, because a block move of 32-bit RGB would also overwrite
  // the fourth byte, which has to stay as it is.
  if (from.space == to.space && from.step == to.step && to.step == ChannelCount(to.space)) {
    std::memmove(dest, source, static_cast<size_t>(count) * to.step);
    return;
  }
  for (const Formula& formula : kFormulas) {
    if (formula.from == from.space && formula.to == to.space) {
      return formula.convert_row(dest, to.step, source, from.step, count);
    }
  }
}

// A transform reads and writes packed pixels of the sizes it was made for. Rows of any other shape
// pass through small buffers, so that not even a mismatched transform can overrun them.
void ColorConverter::TransformRow(uint8_t* dest, PixelLayout to, const uint8_t* source,
                                  PixelLayout from, int32_t count) const {
  const Channels input{transform_->source_pixel_size, transform_->source_pixel_size};
  const Channels output{transform_->dest_pixel_size, transform_->dest_pixel_size};
  // The last condition keeps a transform with 4-byte output from writing straight into 32-bit RGB,
  // where it would touch the fourth byte.
  if (from.step == input.step && to.step == output.step && to.step == ChannelCount(to.space)) {
    module_->TransformScanline(transform_, dest, source, count);
    return;
  }

  constexpr int32_t kBufferBytes = 2048;
  alignas(double) std::array<uint8_t, kBufferBytes> packed_input;
  alignas(double) std::array<uint8_t, kBufferBytes> packed_output;
  // The larger pixel sets the batch so that both buffers suffice: 3 bytes in and 4 out give 2048 /
  // 4 = 512 pixels.
  const int32_t capacity = kBufferBytes / std::max(input.step, output.step);
  for (int32_t x = 0; x < count; x += capacity) {
    const int32_t batch = std::min(capacity, count - x);
    Repack(packed_input.data(), input, source + x * from.step,
           {ChannelCount(from.space), from.step}, batch);
    module_->TransformScanline(transform_, packed_output.data(), packed_input.data(), batch);
    Repack(dest + x * to.step, {ChannelCount(to.space), to.step}, packed_output.data(), output,
           batch);
  }
}

PixelBytes ColorConverter::ConvertPixel(const PixelBytes& pixel, ColorSpace from,
                                        ColorSpace to) const {
  // Starting from a copy is what keeps the bytes that ConvertRow does not write.
  PixelBytes result = pixel;
  ConvertRow(result.data(), PixelLayout::Packed(to), pixel.data(), PixelLayout::Packed(from), 1);
  return result;
}
