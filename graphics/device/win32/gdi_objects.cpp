/*
 * Turns strokes, colours and paths into GDI pens, brushes and device context paths, and copies
 * clip regions. Coordinates and lengths are transformed to device pixels here and rounded, so the
 * objects suit a device context that applies no scaling of its own. Pens, brushes and regions are
 * returned in owning handles, whereas a path is left inside the device context for the caller's
 * next fill, stroke or clip.
 */
#include "graphics/device/win32/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ExtCreatePen refuses a longer pattern.
constexpr size_t kMaxGdiDashes = 16;

DWORD PenStyle(const CKW_StrokeState& state) {
  const DWORD cap = state.line_cap == LineCap::kButt     ? PS_ENDCAP_FLAT
                    : state.line_cap == LineCap::kSquare ? PS_ENDCAP_SQUARE
                                                         : PS_ENDCAP_ROUND;
  const DWORD join = state.line_join == LineJoin::kMiter   ? PS_JOIN_MITER
                     : state.line_join == LineJoin::kBevel ? PS_JOIN_BEVEL
                                                           : PS_JOIN_ROUND;
  return PS_GEOMETRIC | (state.dashes.empty() ? PS_SOLID : PS_USERSTYLE) | cap | join;
}

POINT ToDevice(const KW_PathPoint& point, const CKW_AffineMatrix* matrix) {
  const KW_PathPoint transformed = point.Transformed(matrix);
  return {KW_Round(transformed.x), KW_Round(transformed.y)};
}

}  // namespace

platform::UniquePen KW_CreateGdiPen(const CKW_StrokeState& state, KW_ArgbColor color,
                                    const CKW_AffineMatrix* matrix) {
  // The larger part of the transformed x axis, so a quarter turn with a = 0 and b = 2 still scales
  // by 2. A line width of 1.2 then becomes 2.4 and is rounded up to 3.
  const float scale = matrix ? std::max(std::abs(matrix->a), std::abs(matrix->b)) : 1;
  const DWORD width = std::max(SaturatingCast<int32_t>(std::ceil(state.line_width * scale)), 1);

  std::array<DWORD, kMaxGdiDashes> dashes;
  // Entries after the sixteenth are dropped. An empty pattern gives a count of 0 and a null
  // pointer, as ExtCreatePen demands for the PS_SOLID style chosen in that case.
  const DWORD dash_count = static_cast<DWORD>(std::min(state.dashes.size(), dashes.size()));
  for (DWORD index = 0; index < dash_count; ++index) {
    const float length = state.dashes[index];
    // A length that would round to 0, such as 0.3, becomes 1.
    dashes[index] = std::max(KW_Round(matrix ? matrix->TransformDistance(length) : length), 1);
  }

  const LOGBRUSH brush{BS_SOLID, KW_ArgbToColorRef(color).rgb, 0};
  return platform::UniquePen(ExtCreatePen(PenStyle(state), width, &brush, dash_count,
                                          dash_count != 0 ? dashes.data() : nullptr));
}

platform::UniqueBrush KW_CreateGdiBrush(KW_ArgbColor color) {
  return platform::UniqueBrush(CreateSolidBrush(KW_ArgbToColorRef(color).rgb));
}

void KW_BuildGdiPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix, HDC dc) {
  // Until EndPath, the calls below are recorded and draw nothing.
  BeginPath(dc);
  const KW_PathPoint* previous = nullptr;
  path.ForEachSegment([&](PathSegment segment) {
    const KW_PathPoint& end = segment.back();
    const POINT to = ToDevice(end, matrix);
    if (segment.front().type() == kPathMoveTo) {
      MoveToEx(dc, to.x, to.y, nullptr);
    } else if (segment.front().type() == kPathLineTo) {
      // A line without length must still mark a pixel.
      const bool is_dot = previous && previous->IsAt(end);
      // A dot at x = 5 is drawn to x = 6. The sum is made in 64 bits, so it cannot overflow at the
      // largest coordinate.
      LineTo(dc, SaturatingCast<int>(int64_t{to.x} + is_dot), to.y);
    } else if (segment.front().type() == kPathBezierTo) {
      // Two control points and the end; the curve starts at the current position, which the
      // previous segment left.
      const POINT curve[] = {ToDevice(segment[0], matrix), ToDevice(segment[1], matrix), to};
      PolyBezierTo(dc, curve, std::size(curve));
    }
    if (end.closes()) CloseFigure(dc);
    previous = &end;
  });
  EndPath(dc);
}

platform::UniqueRegion CopyClipRegion(HDC dc) {
  // GetClipRgn fills an existing region, so a placeholder is needed. It answers 1 for a copied
  // region, 0 for none and -1 for an error; the last two both give an empty handle.
  platform::UniqueRegion region(CreateRectRgn(0, 0, 1, 1));
  if (GetClipRgn(dc, region.get()) != 1) region.reset();
  return region;
}
