#pragma once

#include <optional>

#include "core/geometry.h"

struct LineSegment {
  // How far a point lies from the nearest point of the segment.
  float DistanceTo(float x, float y) const;

  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

// The part of the segment within the rectangle, whose right and bottom edges count as inside.
std::optional<LineSegment> KW_ClipSegmentToRect(const LineSegment& segment, const CKW_Rect& rect);
