/*
 * Turns the raw arguments of a drawing call into resolved colours, a printability answer and
 * upright bounds.
 */
#include "graphics/device/drawing_arguments.h"

#include "graphics/bitmap/dib_source.h"
#include "graphics/convert/resolve_color.h"

KW_ArgbColor ColorOptions::ResolveFill(uint32_t color) const {
  constexpr int32_t kUseFillAlpha = 0x1000000;
  // A value above 0xFFFFFF makes KW_ResolveColor read a CMYK alpha from the low byte, where
  // FillAlpha finds it too.
  return KW_ResolveColor(color, alpha_flag | kUseFillAlpha, transform);
}

KW_ArgbColor ColorOptions::ResolveStroke(uint32_t color) const {
  return KW_ResolveColor(color, alpha_flag, transform);
}

bool IsPrintable(const CKW_DIBSource& bitmap, uint32_t color, const ColorOptions& options) {
  if (!bitmap.IsMask()) return !bitmap.HasAlpha();
  return bitmap.GetBpp() == 1 && options.FillAlpha(color) == kOpaque;
}

CKW_Rect Placement::Bounds() const {
  CKW_Rect bounds{0, 0, width, height};
  bounds.Offset(left, top);
  // A left of 10 with a width of -4 spans 10 to 6, which becomes 6 to 10.
  bounds.Normalize();
  return bounds;
}
