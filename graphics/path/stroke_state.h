#pragma once

#include <cstdint>
#include <new>
#include <vector>

// Numbered as in PDF and PostScript.
enum class LineCap : int32_t { kButt, kRound, kSquare };
enum class LineJoin : int32_t { kMiter, kRound, kBevel };

// How a path is stroked. Lengths are in the path's own units.
struct CKW_StrokeState {
  // False, with nothing changed, if memory runs out.
  bool CopyFrom(const CKW_StrokeState& other) try {
    *this = CKW_StrokeState(other);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }

  LineCap line_cap = LineCap::kButt;
  std::vector<float> dashes = {};  // On and off in turn; empty for a solid line.
  float dash_phase = 0;
  LineJoin line_join = LineJoin::kMiter;
  float miter_limit = 10;
  float line_width = 1;
};
