#pragma once

#include <array>
#include <cstdint>

#include "graphics/bitmap/dib_source.h"
#include "graphics/convert/color_table.h"

using Palette = std::array<uint32_t, kPaletteSize>;

// The high four bits of red, green and blue of a pixel.
constexpr int KW_ColorKey12(const uint8_t* bgr) {
  return (bgr[2] >> 4) << 8 | (bgr[1] & 0xF0) | bgr[0] >> 4;
}

// Reduces a 24- or 32-bit RGB image to its 256 most frequent colours, at four bits a channel.
class CKW_PaletteBuilder {
 public:
  // Looks at every pixel of the source. False when one of its rows cannot be had.
  bool Build(const CKW_DIBSource& source);

  // The most frequent colour first; entries that are not needed are black.
  const Palette& GetPalette() const { return palette_; }
  // The entry for a pixel that occurs in the source: its own colour, or else the nearest.
  uint8_t IndexOf(const uint8_t* bgr) const { return index_of_key_[KW_ColorKey12(bgr)]; }

 private:
  static constexpr int kKeyCount = 1 << 12;

  uint8_t NearestEntry(KW_ArgbColor color) const;

  Palette palette_{};
  std::array<uint8_t, kKeyCount> index_of_key_{};
};
