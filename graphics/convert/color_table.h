#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/convert/color_converter.h"

inline constexpr int kPaletteSize = 256;

// The pixels that the indexes of a 1- or 8-bit image stand for.
class ColorTable {
 public:
  ColorTable() = default;

  // A palette of colours in `from`, converted to `to`.
  static ColorTable FromPalette(std::span<const uint32_t> palette, ColorSpace from, ColorSpace to,
                                const ColorConverter& converter = {});
  // The gray levels of a `bpp`-bit image without a palette, converted to `to`.
  static ColorTable FromGrayRamp(int32_t bpp, ColorSpace to, const ColorConverter& converter = {});

  // Writes the channels of pixels [left, left + count) of `row`, `dest_step` bytes apart.
  void Expand(uint8_t* dest, int dest_step, const uint8_t* row, int32_t left, int32_t count) const;

 private:
  std::array<PixelBytes, kPaletteSize> entries_{};
  ColorSpace space_ = ColorSpace::kGray;
  bool one_bit_ = false;
};
