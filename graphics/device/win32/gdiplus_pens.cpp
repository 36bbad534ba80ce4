/*
 * Makes the GDI+ brush and pen for painting a path. KW_GdipCreatePen settles the width first,
 * because GDI+ measures dash lengths in pen widths and SetDashes divides by it. If the dashes
 * cannot be built, the whole pen is dropped and the caller gets null.
 */
#include "graphics/device/win32/gdiplus_pens.h"

#include <algorithm>

#include "core/array.h"
#include "core/geometry.h"

namespace {

// In pen widths: a dash and its gap that have no length to speak of, and what stands in for each.
constexpr float kEmptyPeriod = 0.00002f;
constexpr float kShortestDash = 0.1f;

bool CapExtendsLine(LineCap cap) { return cap == LineCap::kRound || cap == LineCap::kSquare; }

void SetCapAndJoin(const CKW_GdiplusExtension& api, Gdiplus::GpPen* pen,
                   const CKW_StrokeState& state) {
  const bool round = state.line_cap == LineCap::kRound;
  const Gdiplus::LineCap cap = round                                ? Gdiplus::LineCapRound
                               : state.line_cap == LineCap::kSquare ? Gdiplus::LineCapSquare
                                                                    : Gdiplus::LineCapFlat;
  // GDI+ has no square dash cap, so dashes under square caps end flat and get their extra length
  // from MakeDashPairs().
  api.GdipSetPenLineCap197819(pen, cap, cap, round ? Gdiplus::DashCapRound : Gdiplus::DashCapFlat);
  api.GdipSetPenLineJoin(pen, state.line_join == LineJoin::kRound ? Gdiplus::LineJoinRound
                              : state.line_join == LineJoin::kBevel
                                  ? Gdiplus::LineJoinBevel
                                  : Gdiplus::LineJoinMiterClipped);
}

// GDI+ wants pairs of lengths in pen widths, none of them zero, with the caps inside the dashes.
bool MakeDashPairs(const CKW_StrokeState& state, float width, CKW_Array<float>& pairs) {
  float held_on = 0;
  float held_off = 0;
  for (size_t index = 0; index < state.dashes.size(); index += 2) {
    float on = state.dashes[index] / width;
    // An odd last length serves as its own gap: a lone 3 gives 3 on, 3 off.
    float off = state.dashes[std::min(index + 1, state.dashes.size() - 1)] / width;
    if (on + off <= kEmptyPeriod) on = off = kShortestDash;
    // Caps add half a width at both ends, so the gap loses what the dash gains: 6 on and 4 off at
    // width 2 become 3 and 2, then 4 and 1.
    if (CapExtendsLine(state.line_cap)) {
      on += 1;
      off = std::max(off - 1, 0.0f);
    }
    // A pair with a zero joins the pair before it, or waits for the first full one, so the period
    // keeps its length: 4, 2, 3, 0 at width 1 with flat caps gives 7, 2.
    if (on != 0 && off != 0) {
      if (!pairs.Add(on + held_on) || !pairs.Add(off + held_off)) return false;
      held_on = held_off = 0;
    } else {
      (pairs.IsEmpty() ? held_on : pairs.end()[-2]) += on;
      (pairs.IsEmpty() ? held_off : pairs.end()[-1]) += off;
    }
  }
  return true;
}

bool SetDashes(const CKW_GdiplusExtension& api, Gdiplus::GpPen* pen, const CKW_StrokeState& state,
               float width) {
  CKW_Array<float> pairs;
  if (!MakeDashPairs(state, width, pairs)) return false;
  // Without a full pair the pen stays solid, as with 2 on, 1 off under round caps at width 1.
  if (pairs.IsEmpty()) return true;
  api.GdipSetPenDashArray(pen, pairs.begin(), pairs.GetSize());
  const float phase = state.dash_phase / width;
  api.GdipSetPenDashOffset(pen,
                           CapExtendsLine(state.line_cap) ? std::max(phase - 0.5f, 0.0f) : phase);
  return true;
}

}  // namespace

GdiplusPtr<Gdiplus::GpBrush> KW_GdipCreateSolidBrush(const CKW_GdiplusExtension& api,
                                                     KW_ArgbColor color) {
  Gdiplus::GpSolidFill* brush = nullptr;
  api.GdipCreateSolidFill(color, &brush);
  return {brush, api.GdipDeleteBrush};
}

GdiplusPtr<Gdiplus::GpPen> KW_GdipCreatePen(const CKW_GdiplusExtension& api,
                                            const CKW_AffineMatrix* matrix,
                                            const CKW_StrokeState& state, KW_ArgbColor color,
                                            bool no_minimum) {
  const float scale = matrix ? matrix->TransformDistance(1) : 1;
  // One device pixel in path units: at a scale of 4 it is 0.25, and a line of 0.1 is widened to
  // that.
  const float pixel = scale > 0 ? 1 / scale : 1;
  const float width = no_minimum ? state.line_width : std::max(state.line_width, pixel);
  Gdiplus::GpPen* created = nullptr;
  api.GdipCreatePen1(color, width, Gdiplus::UnitWorld, &created);
  GdiplusPtr<Gdiplus::GpPen> pen(created, api.GdipDeletePen);
  if (!pen) return pen;
  SetCapAndJoin(api, pen.get(), state);
  api.GdipSetPenMiterLimit(pen.get(), state.miter_limit);
  // With `no_minimum` the width can be 0, which the dash lengths cannot be divided by.
  if (!SetDashes(api, pen.get(), state, width > 0 ? width : pixel)) pen.reset();
  return pen;
}
