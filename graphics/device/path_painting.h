#pragma once

#include "graphics/device/drawing_arguments.h"
#include "graphics/path/path_point_list.h"
#include "graphics/path/stroke_state.h"

// A path with the way it is to be painted, its colours already resolved.
struct PathPainting {
  bool Fills() const { return FillRule(fill_mode) != kFillNone && AlphaOf(fill) != 0; }
  bool Strokes() const { return state && AlphaOf(stroke) != 0; }
  bool IsDashed() const { return state && !state->dashes.empty(); }
  bool NeedsAlpha() const {
    return IsTranslucent(AlphaOf(fill)) || (state && IsTranslucent(AlphaOf(stroke)));
  }

  const CKW_PathPointList& path;
  const CKW_AffineMatrix* matrix = nullptr;
  const CKW_StrokeState* state = nullptr;
  KW_ArgbColor fill = 0;
  KW_ArgbColor stroke = 0;
  int32_t fill_mode = kFillNone;
};
