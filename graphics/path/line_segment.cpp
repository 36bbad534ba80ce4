/*
 * Measures and clips straight segments by working out fractions of their length in double and
 * turning these back into float coordinates; clipping narrows one Stretch by x and then by y.
 */
#include "graphics/path/line_segment.h"

#include <algorithm>
#include <cmath>

namespace {

// A stretch of a segment, as fractions of its length.
struct Stretch {
  // Keeps what lies between `low` and `high` along one axis (Liang and Barsky). False if that is
  // nothing.
  bool Narrow(double start, double end, double low, double high) {
    // A segment that does not move along this axis would divide by zero below, so it is kept or
    // dropped whole.
    if (start == end) return start >= low && start <= high;
    const double at_low = (low - start) / (end - start);
    const double at_high = (high - start) / (end - start);
    // From 0 to 10 with bounds 5 and 20, the fractions are 0.5 and 2, so `entry` becomes 0.5 and
    // `exit` stays 1. The min and max serve segments that run backwards.
    entry = std::max(entry, std::min(at_low, at_high));
    exit = std::min(exit, std::max(at_low, at_high));
    return exit > 0 && entry <= exit;
  }

  double entry = 0;
  double exit = 1;
};

float Along(double start, double end, double fraction) {
  return static_cast<float>(std::lerp(start, end, fraction));
}

}  // namespace

float LineSegment::DistanceTo(float x, float y) const {
  const double dx = double{x2} - x1;
  const double dy = double{y2} - y1;
  const double length_squared = dx * dx + dy * dy;
  const double projection =
      length_squared == 0 ? 0 : ((x - x1) * dx + (y - y1) * dy) / length_squared;
  // Beyond either end of the segment, that end is the nearest point.
  const double nearest = std::clamp(projection, 0.0, 1.0);
  return std::hypot(x - Along(x1, x2, nearest), y - Along(y1, y2, nearest));
}

std::optional<LineSegment> KW_ClipSegmentToRect(const LineSegment& segment, const CKW_Rect& rect) {
  const auto& [x1, y1, x2, y2] = segment;
  Stretch inside;
  if (!inside.Narrow(x1, x2, rect.left, rect.right) ||
      !inside.Narrow(y1, y2, rect.top, rect.bottom)) {
    return std::nullopt;
  }
  return LineSegment{Along(x1, x2, inside.entry), Along(y1, y2, inside.entry),
                     Along(x1, x2, inside.exit), Along(y1, y2, inside.exit)};
}
