/*
 * Converts the colours of palette and mask sources into the destination's colour space. A palette
 * becomes a table, built from a gray ramp or from entries completed with defaults, while a mask
 * colour becomes one pixel and its alpha. Both use the caller's converter, and only the mask path
 * can report failure.
 */
#include "graphics/composite/source_colors.h"

#include <array>

#include "graphics/bitmap/dib_source.h"

ColorTable KW_ConvertSourcePalette(KW_BitmapFormatCode source_format,
                                   KW_BitmapFormatCode dest_format,
                                   std::span<const uint32_t> palette,
                                   const ColorConverter& converter) {
  const int32_t bpp = BitsPerPixel(source_format);
  const ColorSpace to = PixelLayout::Of(dest_format).space;
  if (palette.empty() && (converter.HasTransform() || to == ColorSpace::kGray)) {
    return ColorTable::FromGrayRamp(bpp, to, converter);
  }
  std::array<uint32_t, kPaletteSize> storage;
  const std::span entries = std::span(storage).first(size_t{1} << bpp);
  for (int32_t i = 0; i < std::ssize(entries); ++i) {
    // A short palette is filled up: with 200 entries for an 8-bit source, indexes 200 to 255 get
    // default colours. Surplus entries are ignored.
    entries[i] = i < std::ssize(palette) ? palette[i] : DefaultPaletteColor(source_format, i);
  }
  return ColorTable::FromPalette(entries, ColorSpaceOf(source_format), to, converter);
}

std::optional<MaskColor> KW_ConvertMaskColor(KW_BitmapFormatCode dest_format, int32_t alpha_flag,
                                             uint32_t color, const ColorConverter& converter) {
  MaskColor result{.alpha = MaskColorAlpha(color, alpha_flag)};
  // A mask destination needs only the alpha, so the pixel stays zero and no conversion can fail.
  if (IsMaskFormat(dest_format)) return result;

  const ColorSpace from = IsCmykAlphaFlag(alpha_flag) ? ColorSpace::kCmyk : ColorSpace::kRgb;
  const ColorSpace to = PixelLayout::Of(dest_format).space;
  if (!converter.CanConvert(from, to)) return std::nullopt;
  result.pixel = converter.ConvertColor(color, from, to);
  if (to == ColorSpace::kGray && IsCmykFormat(dest_format)) result.pixel[0] ^= 0xFF;
  return result;
}
