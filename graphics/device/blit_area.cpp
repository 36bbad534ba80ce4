/*
 * Works out which source pixels a 1:1 copy moves and where they land, cutting both rectangles by
 * the same amounts.
 */
#include "graphics/device/blit_area.h"

CKW_Rect RelativeTo(const CKW_Rect& inner, const CKW_Rect& outer) {
  const auto minus = [](int64_t a, int64_t b) { return SaturatingCast<int32_t>(a - b); };
  return {minus(inner.left, outer.left), minus(inner.top, outer.top),
          minus(inner.right, outer.left), minus(inner.bottom, outer.top)};
}

BlitArea::BlitArea(const CKW_DIBSource& bitmap, const CKW_Rect& wanted, int32_t left, int32_t top) {
  if (wanted.IsEmpty()) return;
  source = ClippedBounds(bitmap.GetWidth(), bitmap.GetHeight(), &wanted);
  // If `wanted` starts at -5, the source starts at 0 and lands 5 pixels to the right of `left`.
  dest = RelativeTo(source, wanted);
  dest.Offset(left, top);
}

void BlitArea::ClipTo(const CKW_Rect& visible) {
  const CKW_Rect whole = dest;
  dest.Intersect(visible);
  // A dest cut from 10 to 20 gives a part that starts at 10, so the source also starts 10 later.
  CKW_Rect part = RelativeTo(dest, whole);
  part.Offset(source.left, source.top);
  source = part;
}
