/*
 * Estimates a rectangle around a path's stroke. GetStrokeBounds walks the segments and hands their
 * end points, with the neighbours of these, to StrokeBounds: as a cap where a figure starts or
 * ends, as a join where it goes on. A join's tip is the crossing of the two outer edges, written
 * as y = slope * x + offset. Upright lines have no such form and are handled apart.
 */
#include <cmath>

#include "graphics/path/path_point_list.h"

namespace {

constexpr float kFarAway = 100000;

// Below this, a difference in x counts as none and two slopes count as one.
constexpr float kTolerance = 0.05f;

bool IsUpright(const KW_PathPoint& start, const KW_PathPoint& end) {
  return std::abs(end.x - start.x) < kTolerance;
}

struct Line {
  float At(float x) const { return slope * x + offset; }

  float slope;
  float offset;
};

// Grows a rectangle around the ends and corners of a stroke.
class StrokeBounds {
 public:
  explicit StrokeBounds(float reach) : reach_(reach) {}

  const CKW_RectF& rect() const { return rect_; }

  void AddPoint(float x, float y) { rect_.UpdateRect(x, y); }

  // The corners of a square cap at `end`.
  void AddCap(const KW_PathPoint& start, const KW_PathPoint& end) {
    // Two equal points give no direction, and the length below would be zero, so a square around
    // the point is taken.
    if (start.IsAt(end)) {
      AddPoint(end.x + reach_, end.y + reach_);
      AddPoint(end.x - reach_, end.y - reach_);
      return;
    }
    const float length = std::hypot(end.x - start.x, end.y - start.y);
    const float dx = reach_ * ((end.x - start.x) / length);
    const float dy = reach_ * ((end.y - start.y) / length);
    // (dx, dy) points along the line and (-dy, dx) across it. From (0, 0) to (10, 0) with a reach
    // of 2, the corners are (12, 2) and (12, -2).
    AddPoint(end.x + dx - dy, end.y + dy + dx);
    AddPoint(end.x + dx + dy, end.y + dy - dx);
  }

  // The tip of the miter at `vertex`.
  void AddJoin(const KW_PathPoint& before, const KW_PathPoint& vertex, const KW_PathPoint& after) {
    const bool first_upright = IsUpright(before, vertex);
    const bool second_upright = IsUpright(vertex, after);
    if (first_upright && second_upright) {
      const float y = vertex.y + (before.y < vertex.y ? reach_ : -reach_);
      AddPoint(vertex.x + reach_, y);
      AddPoint(vertex.x - reach_, y);
    } else if (second_upright) {
      // The upright edge gives x and the slanted one y: (0, 0), (10, 0), (10, 10) with a reach of
      // 2 puts the tip at (12, -2).
      const float x = after.x + (before.x < after.x ? reach_ : -reach_);
      AddPoint(x, OuterEdge(before, vertex, after).At(x));
    } else if (first_upright) {
      const float x = before.x + (before.x > after.x ? reach_ : -reach_);
      AddPoint(x, OuterEdge(after, vertex, before).At(x));
    } else {
      AddSlantedJoin(before, vertex, after);
    }
  }

 private:
  // The edge of the stroke from `end` to `vertex` that faces away from `other`.
  Line OuterEdge(const KW_PathPoint& end, const KW_PathPoint& vertex,
                 const KW_PathPoint& other) const {
    // `end` and `vertex` must differ in x. AddJoin sees to that by sorting out upright lines
    // first.
    const float dx = end.x - vertex.x;
    const float dy = end.y - vertex.y;
    const Line middle{dy / dx, vertex.y - dy / dx * vertex.x};
    // The edge lies `reach_` away square to the line, which is more when measured along y: for dx
    // 3, dy 4 and a reach of 3 it is 5.
    const float rise = std::abs(reach_ * std::hypot(dx, dy) / dx);
    return {middle.slope, middle.offset + (other.y < middle.At(other.x) ? rise : -rise)};
  }

  void AddSlantedJoin(const KW_PathPoint& before, const KW_PathPoint& vertex,
                      const KW_PathPoint& after) {
    const Line first = OuterEdge(before, vertex, after);
    const Line second = OuterEdge(after, vertex, before);
    // Nearly equal slopes would put the crossing far off or divide by zero. Such a path either
    // doubles back at the vertex or goes straight on.
    if (std::abs(first.slope - second.slope) >= kTolerance) {
      const float x = (second.offset - first.offset) / (first.slope - second.slope);
      AddPoint(x, first.At(x));
    } else if (const bool turns_back = (vertex.x > before.x) != (after.x > vertex.x); turns_back) {
      AddCap(before, vertex);
    } else {
      AddCap(vertex, after);
    }
  }

  float reach_;
  CKW_RectF rect_{.left = kFarAway, .right = -kFarAway, .bottom = kFarAway, .top = -kFarAway};
};

}  // namespace

CKW_RectF CKW_PathPointList::GetStrokeBounds(float line_width, float /*miter_limit*/) const {
  StrokeBounds bounds(line_width);
  ForEachSegment([&](PathSegment segment) {
    const ptrdiff_t index = &segment.back() - points_;
    const KW_PathPoint& point = points_[index];
    const KW_PathPoint* const next = index + 1 < count_ ? &points_[index + 1] : nullptr;
    if (segment.front().type() == kPathMoveTo || index == 0) {
      if (next) bounds.AddCap(*next, point);
      return;
    }
    for (const KW_PathPoint& control : segment.first(segment.size() - 1)) {
      bounds.AddPoint(control.x, control.y);
    }
    if (next && next->type() != kPathMoveTo) {
      // For a curve, the point before its end is its second control point, which gives the
      // direction of arrival.
      bounds.AddJoin(points_[index - 1], point, *next);
    } else {
      bounds.AddCap(points_[index - 1], point);
    }
  });
  return bounds.rect();
}
