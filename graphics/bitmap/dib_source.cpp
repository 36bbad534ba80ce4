#include "graphics/bitmap/dib_source.h"

#include <algorithm>

#include "graphics/bitmap/clip_region.h"
#include "graphics/bitmap/dib_bitmap.h"

namespace {

// A half-open range of positions, wide enough for the sum of any position and size.
struct Range {
  int64_t begin;
  int64_t end;

  static Range Between(int64_t a, int64_t b) { return {std::min(a, b), std::max(a, b)}; }
  Range operator&(Range other) const {
    return {std::max(begin, other.begin), std::min(end, other.end)};
  }
  bool IsEmpty() const { return begin >= end; }
};

// Along one axis, the destination positions that a transfer reaches from inside its source.
Range ReachedRange(int64_t dest_start, int64_t source_start, int64_t length, int64_t source_size) {
  const int64_t source_origin = dest_start - source_start;
  return Range::Between(dest_start, dest_start + length) &
         Range{source_origin, source_origin + source_size};
}

}  // namespace

uint32_t DefaultPaletteColor(KW_BitmapFormatCode format, int32_t index) {
  const auto gray = static_cast<uint8_t>(BitsPerPixel(format) == 1 && index != 0 ? 255 : index);
  return IsCmykFormat(format) ? 255u - gray : MakeArgb(255, gray, gray, gray);
}

CKW_Rect ClippedBounds(int32_t width, int32_t height, const CKW_Rect* clip) {
  CKW_Rect bounds{0, 0, width, height};
  if (clip) bounds.Intersect(*clip);
  return bounds;
}

CKW_DIBSource::CKW_DIBSource() = default;
CKW_DIBSource::~CKW_DIBSource() = default;

uint32_t CKW_DIBSource::PaletteColor(int32_t index) const {
  return HasPalette() ? palette_[index] : DefaultPaletteColor(format_, index);
}

int32_t CKW_DIBSource::PaletteIndexOf(uint32_t color) const {
  if (HasPalette()) {
    const std::span<const uint32_t> entries = GetPalette();
    const auto found = std::ranges::find(entries, color);
    return found == entries.end() ? -1 : static_cast<int32_t>(found - entries.begin());
  }
  const auto low_byte = static_cast<uint8_t>(color);
  if (GetBpp() == 1) return (low_byte == 255) != IsCmyk() ? 1 : 0;
  return IsCmyk() ? 255 - low_byte : low_byte;
}

bool CKW_DIBSource::SetPalette(std::span<const uint32_t> entries) {
  if (entries.empty() || !IsIndexedFormat(format_)) {
    palette_.Reset();
    return true;
  }
  const int32_t size = 1 << GetBpp();
  KW_Buffer<uint32_t> palette;
  if (!palette.AllocateUninitialized(size)) return false;
  for (int32_t i = 0; i < size; ++i) {
    palette[i] = i < std::ssize(entries) ? entries[i] : DefaultPaletteColor(format_, i);
  }
  palette_ = std::move(palette);
  return true;
}

TransferArea CKW_DIBSource::ClipTransferArea(const TransferArea& area, int32_t source_width,
                                             int32_t source_height,
                                             const CKW_ClipRegion* clip_region) const {
  if (area.dest_left > width_ || area.dest_top > height_) return {};
  const CKW_Rect bounds =
      ClippedBounds(width_, height_, clip_region ? &clip_region->GetBox() : nullptr);
  const Range columns = ReachedRange(area.dest_left, area.source_left, area.width, source_width) &
                        Range{bounds.left, bounds.right};
  const Range rows = ReachedRange(area.dest_top, area.source_top, area.height, source_height) &
                     Range{bounds.top, bounds.bottom};
  if (columns.IsEmpty() || rows.IsEmpty()) return {};
  return {.dest_left = static_cast<int32_t>(columns.begin),
          .dest_top = static_cast<int32_t>(rows.begin),
          .width = static_cast<int32_t>(columns.end - columns.begin),
          .height = static_cast<int32_t>(rows.end - rows.begin),
          .source_left = static_cast<int32_t>(columns.begin - area.dest_left + area.source_left),
          .source_top = static_cast<int32_t>(rows.begin - area.dest_top + area.source_top)};
}
