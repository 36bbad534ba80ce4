/*
 * Resolves the colour channels and the alpha separately, since CMYK uses all four bytes of the
 * colour and keeps its alpha in the flag word.
 */
#include "graphics/convert/resolve_color.h"

#include "graphics/convert/color_converter.h"

namespace {

uint8_t CmykAlpha(uint32_t alpha_flag) {
  // 0x01000080 is above 0xFFFFFF and gives its low byte, 0x80; 0x00800000 is shifted down to give
  // 0x80.
  return static_cast<uint8_t>(alpha_flag > 0xFFFFFF ? alpha_flag : alpha_flag >> 16);
}

}  // namespace

KW_ArgbColor KW_ResolveColor(uint32_t color, int32_t alpha_flag, KW_IccTransform* transform) {
  const bool cmyk = IsCmykAlphaFlag(alpha_flag);
  const PixelBytes bgr = ColorConverter(transform).ConvertColor(
      color, cmyk ? ColorSpace::kCmyk : ColorSpace::kRgb, ColorSpace::kRgb);
  return MakeArgb(cmyk ? CmykAlpha(alpha_flag) : AlphaOf(color), bgr[2], bgr[1], bgr[0]);
}
