#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/convert/color_table.h"

// The colours of a palette or mask source, brought into the destination's pixel form once.

// The pixels for the indexes of a 1- or 8-bit source; an empty palette is the default one. Every
// 8-bit destination gets gray levels, uninverted even when it is CMYK.
ColorTable KW_ConvertSourcePalette(KW_BitmapFormatCode source_format,
                                   KW_BitmapFormatCode dest_format,
                                   std::span<const uint32_t> palette,
                                   const ColorConverter& converter);

struct MaskColor {
  uint8_t alpha = 0xFF;
  PixelBytes pixel{};
};

// The alpha of a colour with its alpha flag word.
constexpr uint8_t MaskColorAlpha(uint32_t color, int32_t alpha_flag) {
  return IsCmykAlphaFlag(alpha_flag) ? static_cast<uint8_t>(alpha_flag) : AlphaOf(color);
}

// Nothing for an RGB colour onto 32-bit CMYK without a transform. An 8-bit CMYK destination gets
// the inverse of the gray.
std::optional<MaskColor> KW_ConvertMaskColor(KW_BitmapFormatCode dest_format, int32_t alpha_flag,
                                             uint32_t color, const ColorConverter& converter);
