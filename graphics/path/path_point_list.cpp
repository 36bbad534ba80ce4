/*
 * Keeps path points in one block from the list's allocator, and recognises and measures the shapes
 * they form. What adds points goes through AddPointCount, which has Reserve move the block when it
 * is too small, so pointers and spans taken earlier may dangle afterwards. The rectangle tests
 * share HasRectangleSides and differ in whether the figure has to be closed.
 */
#include "graphics/path/path_point_list.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxPoints = kMaxSize / sizeof(KW_PathPoint);

}  // namespace

CKW_PathPointList::~CKW_PathPointList() { FreePoints(); }

void CKW_PathPointList::FreePoints() {
  KW_FreeFrom(points_, allocator_);
  points_ = nullptr;
  capacity_ = 0;
}

bool CKW_PathPointList::SetPointCount(int32_t count) {
  // Emptied first, so that a larger block is allocated without copying the old points, and after
  // the old block is gone.
  count_ = 0;
  if (count > capacity_) FreePoints();
  return AddPointCount(count);
}

// With room for 100, asking for 101 makes room for 150 and asking for 400 makes room for 400. A
// failure leaves the list as it was.
bool CKW_PathPointList::Reserve(int32_t capacity) {
  if (capacity <= capacity_) return true;
  if (capacity > kMaxPoints) return false;
  // Growing by half keeps the adding of single points linear.
  capacity = std::clamp(capacity_ + capacity_ / 2, capacity, kMaxPoints);
  auto* const grown =
      static_cast<KW_PathPoint*>(KW_AllocFrom(capacity * sizeof(KW_PathPoint), allocator_));
  if (!grown) return false;
  std::ranges::copy(points(), grown);
  FreePoints();
  points_ = grown;
  capacity_ = capacity;
  return true;
}

void CKW_PathPointList::TrimPointCount(int32_t count) { count_ = std::clamp(count, 0, count_); }

bool CKW_PathPointList::AddPointCount(int32_t count) {
  if (count < 0 || count > kMaxPoints || !Reserve(count_ + count)) return false;
  count_ += count;
  return true;
}

bool CKW_PathPointList::AddPoint(const KW_PathPoint& point) {
  const KW_PathPoint copy = point;  // `point` may lie in the block that is about to move.
  if (!AddPointCount(1)) return false;
  points().back() = copy;
  return true;
}

bool CKW_PathPointList::AddRectangle(float x1, float y1, float x2, float y2) {
  const KW_PathPoint corners[] = {{x1, y1, kPathMoveTo},
                                  {x1, y2, kPathLineTo},
                                  {x2, y2, kPathLineTo},
                                  {x2, y1, kPathLineTo},
                                  {x1, y1, kPathLineTo | kPathClose}};
  if (!AddPointCount(std::size(corners))) return false;
  // Fills the five new places at the end of the list, whatever stands before them.
  std::ranges::copy_backward(corners, points().end());
  return true;
}

bool CKW_PathPointList::CopyFrom(const CKW_PathPointList& other) {
  if (&other == this) return true;
  if (!SetPointCount(other.count_)) return false;
  std::ranges::copy(other.points(), points_);
  return true;
}

CKW_RectF CKW_PathPointList::GetBounds() const {
  if (count_ == 0) return {};
  const KW_PathPoint& first = points_[0];
  CKW_RectF bounds{.left = first.x, .right = first.x, .bottom = first.y, .top = first.y};
  for (const KW_PathPoint& point : points()) bounds.UpdateRect(point.x, point.y);
  return bounds;
}

void CKW_PathPointList::Transform(const CKW_AffineMatrix* matrix) {
  for (KW_PathPoint& point : points()) point = point.Transformed(matrix);
}

// Takes five points that return to the start, or four whose last lies in line with the first. The
// sides are judged after the transformation, so a square turned by 45 degrees fails.
bool CKW_PathPointList::HasRectangleSides(const CKW_AffineMatrix* matrix) const {
  const bool returns_to_start = count_ == 5 && points_[4].IsAt(points_[0]);
  if (!returns_to_start && !(count_ == 4 && points_[3].IsInLineWith(points_[0]))) return false;
  // Such a figure runs back over its own side, as in (0, 0), (0, 5), (5, 5), (0, 5).
  if (points_[3].IsAt(points_[1])) return false;
  for (int index = 1; index < count_; ++index) {
    const KW_PathPoint previous = points_[index - 1].Transformed(matrix);
    const KW_PathPoint point = points_[index].Transformed(matrix);
    if (point.type() != kPathLineTo || !point.IsInLineWith(previous)) return false;
  }
  return true;
}

bool CKW_PathPointList::IsRectangle() const {
  // Five points close by returning to the start; four need the flag on the last one.
  return HasRectangleSides(nullptr) && (count_ == 5 || points_[3].closes());
}

bool CKW_PathPointList::GetRectangle(const CKW_AffineMatrix* matrix, CKW_RectF* rect) const {
  if (!(matrix ? HasRectangleSides(matrix) : IsRectangle())) return false;
  if (rect) {
    const KW_PathPoint first = points_[0].Transformed(matrix);
    const KW_PathPoint opposite = points_[2].Transformed(matrix);
    *rect = {.left = first.x, .right = opposite.x, .bottom = first.y, .top = opposite.y};
    rect->Normalize();
  }
  return true;
}
