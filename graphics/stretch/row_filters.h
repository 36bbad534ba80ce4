#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/bitmap/pixel_format.h"
#include "graphics/stretch/resample_weights.h"

// The arithmetic of the two resampling passes. Sums are truncated, and clamped to a byte's range.

// The filters move whole vectors, so every row given to them is followed by this many usable bytes.
inline constexpr size_t kRowSlack = 16;

// A row of gray, RGB or CMYK pixels. `alpha` is the row of the plane, for formats that have one.
template <class Byte>
struct PixelRow {
  Byte* pixels;
  Byte* alpha;
};

// One row to filter along its length. Colours come out multiplied by their alpha.
struct HorizontalJob {
  const CKW_ResampleWeights& weights;
  int32_t dest_min;  // The destination position of dest's first pixel.
  int32_t width;
  int32_t source_min;  // The source position of source's first pixel.
  PixelRow<const uint8_t> source;
  PixelRow<uint8_t> dest;
};

// Rows that came out of the horizontal pass, to combine into one. The alpha is divided out again.
struct VerticalJob {
  Taps taps;
  int32_t width;
  PixelRow<const uint8_t> source;  // The row of the first tap.
  size_t pitch;                    // From one tap's row to the next, for pixels and plane alike.
  PixelRow<uint8_t> dest;
};

struct RowFilters {
  void (*horizontal)(const HorizontalJob& job) = nullptr;
  void (*vertical)(const VerticalJob& job) = nullptr;
  // The horizontal filter reads no byte past the source pixels it is given, and needs no slack.
  bool reads_only_its_pixels = false;
};

// For rows of at least 8 bits per pixel in `format`, single bytes being levels and not indexes.
// `even_across` and `even_down` say that the weights of that pass are even (their Even() is set),
// which lets some formats sum bytes before weighting them, with the same results.
RowFilters SelectRowFilters(KW_BitmapFormatCode format, bool even_across, bool even_down);
