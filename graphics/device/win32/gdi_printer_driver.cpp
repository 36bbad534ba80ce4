/*
 * Prints bitmaps without reading the page, by reducing each accepted one to an upright, unmirrored
 * stretch through GDI. Requests that cannot be printed are refused with false before anything is
 * drawn. Mirrored, turned and slanted images are first rearranged in memory, then pass through
 * Stretch, which picks the mask or the colour routine. Slanted ones also need a clip, set and
 * removed around the drawing.
 */
#include "graphics/device/win32/gdi_printer_driver.h"

#include <cmath>

#include "graphics/device/blit_area.h"
#include "graphics/device/mono_transform.h"

namespace {

// Whether an entry of an image's matrix moves no corner by as much as half a pixel.
bool IsNegligible(float entry) { return std::abs(entry) < 0.5f; }

// An image's first row lies at y = 1, so a positive `d` draws it upwards from the bottom edge.
Placement UprightPlacement(const CKW_AffineMatrix& matrix, const CKW_Rect& bounds) {
  Placement place = Placement::Covering(bounds);
  // With bounds from (10, 20) to (110, 70), a negative `a` starts at x = 110 with width -100, and
  // a positive `d` starts at y = 70 with height -50.
  if (matrix.a < 0) place = {bounds.right, place.top, -place.width, place.height};
  if (matrix.d > 0) place = {place.left, bounds.bottom, place.width, -place.height};
  return place;
}

}  // namespace

bool CGdiPrinterDriver::BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                   const CKW_Rect& source, int32_t left, int32_t top, KW_BlendType,
                                   const ColorOptions& options) {
  if (!IsPrintable(bitmap, color, options)) return false;
  if (!bitmap.IsMask()) return DrawBitmapBits(bitmap, source, left, top, options.transform);
  const BlitArea area(bitmap, source, left, top);
  if (area.IsEmpty()) return true;
  // StretchMaskBits takes no source rectangle, so the wanted part is cut out first.
  const auto part = bitmap.Clone(&area.source);
  return part && StretchMaskBits(*part, Placement::Covering(area.dest), color, options);
}

bool CGdiPrinterDriver::StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                      const Placement& place, const CKW_Rect*, uint32_t flags,
                                      const ColorOptions& options, KW_BlendType) {
  return IsPrintable(bitmap, color, options) && Stretch(bitmap, color, place, flags, options);
}

bool CGdiPrinterDriver::Stretch(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                                uint32_t flags, const ColorOptions& options) {
  // Not every printer driver mirrors correctly.
  if (place.IsMirrored()) {
    // The flipped copy goes to the same bounds with positive sizes, so the call below does not
    // come back here and the recursion ends after one step.
    const auto mirrored = bitmap.FlipClone(place.width < 0, place.height < 0);
    return mirrored &&
           Stretch(*mirrored, color, Placement::Covering(place.Bounds()), flags, options);
  }
  return bitmap.IsMask() ? StretchMaskBits(bitmap, place, color, options)
                         : StretchBitmapBits(bitmap, place, flags, options.transform);
}

bool CGdiPrinterDriver::StartTransformedBitmap(const CKW_DIBSource& bitmap, int32_t alpha,
                                               uint32_t color, const CKW_AffineMatrix& matrix,
                                               uint32_t, void*& handle, const ColorOptions& options,
                                               KW_BlendType) {
  // The image is drawn completely within this call, so there is no state to hand back.
  handle = nullptr;
  if (alpha < kOpaque || !IsPrintable(bitmap, color, options)) return false;
  const CKW_Rect bounds = matrix.GetUnitRect().GetOuterRect();
  // A matrix with b = 0.3 and a = 200 still counts as upright. A zero `a` or `d` is excluded,
  // because UprightPlacement reads the direction from their signs.
  if (IsNegligible(matrix.b) && IsNegligible(matrix.c) && matrix.a != 0 && matrix.d != 0) {
    return Stretch(bitmap, color, UprightPlacement(matrix, bounds), 0, options);
  }
  if (IsNegligible(matrix.a) && IsNegligible(matrix.d)) {
    // Transposing turns rows into columns. The image's first row belongs at the right edge if `c`
    // is positive, and its first column at the bottom edge if `b` is negative; the two flags flip
    // the copy accordingly.
    const auto turned = bitmap.TransposedClone(matrix.c > 0, matrix.b < 0);
    return turned && Stretch(*turned, color, Placement::Covering(bounds), 0, options);
  }
  return DrawSlanted(bitmap, color, matrix, bounds, options);
}

bool CGdiPrinterDriver::DrawSlanted(const CKW_DIBSource& bitmap, uint32_t color,
                                    const CKW_AffineMatrix& matrix, const CKW_Rect& bounds,
                                    const ColorOptions& options) {
  const auto upright = KW_TransformMonoBitmap(matrix, bitmap);
  CKW_PathPointList unit_square;
  // Both failures return before PushState, so the saved states stay balanced.
  if (!upright || !unit_square.AddRectangle(0, 0, 1, 1)) return false;
  PushState();
  // The transformed bitmap fills the whole bounding rectangle, but the image covers just a slanted
  // part of it. Two colours leave no value for "outside", so the clip keeps the corners of the
  // rectangle off the page.
  ClipToFilledPath(unit_square, &matrix, kFillWinding);
  const bool drawn = Stretch(*upright, color, Placement::Covering(bounds), 0, options);
  // Reached whether or not the drawing succeeded, so the clip never outlasts this call.
  PopState(false);
  return drawn;
}
