#pragma once

#include <cstdint>

#include "graphics/bitmap/color.h"
#include "graphics/bitmap/pixel_format.h"

class ICodec_IccModule;
struct KW_IccTransform;

// The value of each is its number of channels.
enum class ColorSpace { kGray = 1, kRgb = 3, kCmyk = 4 };

constexpr int ChannelCount(ColorSpace space) { return static_cast<int>(space); }

// The space of the format's colour words: its palette entries and its 24- or 32-bit pixels.
constexpr ColorSpace ColorSpaceOf(KW_BitmapFormatCode format) {
  return IsCmykFormat(format) ? ColorSpace::kCmyk : ColorSpace::kRgb;
}

// How colours lie in a row: `step` bytes apart, their channels first.
struct PixelLayout {
  ColorSpace space;
  int step;

  static constexpr PixelLayout Packed(ColorSpace space) { return {space, ChannelCount(space)}; }

  // The rows of a format of at least 8 bits, single bytes being read as gray levels.
  static constexpr PixelLayout Of(KW_BitmapFormatCode format) {
    if (BitsPerPixel(format) == 8) return Packed(ColorSpace::kGray);
    return {ColorSpaceOf(format), BytesPerPixel(format)};
  }
};

// Converts colours through an ICC transform when it has one, and by fixed formulas otherwise.
class ColorConverter {
 public:
  ColorConverter() = default;
  // The transform is dropped when the engine has no ICC module.
  explicit ColorConverter(KW_IccTransform* transform);

  bool HasTransform() const { return transform_ != nullptr; }
  // There is no formula from RGB to CMYK.
  bool CanConvert(ColorSpace from, ColorSpace to) const {
    return HasTransform() || from != ColorSpace::kRgb || to != ColorSpace::kCmyk;
  }

  // Writes the channels of `count` pixels and no byte between them. CanConvert must hold.
  void ConvertRow(uint8_t* dest, PixelLayout to, const uint8_t* source, PixelLayout from,
                  int32_t count) const;
  // Bytes beyond the channels of `to` are kept, so that RGB to RGB keeps the alpha.
  PixelBytes ConvertPixel(const PixelBytes& pixel, ColorSpace from, ColorSpace to) const;
  // The same for a KW_ArgbColor or KW_CmykColor.
  PixelBytes ConvertColor(uint32_t color, ColorSpace from, ColorSpace to) const {
    return ConvertPixel(ToPixelBytes(color, from == ColorSpace::kCmyk), from, to);
  }

 private:
  void TransformRow(uint8_t* dest, PixelLayout to, const uint8_t* source, PixelLayout from,
                    int32_t count) const;

  ICodec_IccModule* module_ = nullptr;
  KW_IccTransform* transform_ = nullptr;
};
