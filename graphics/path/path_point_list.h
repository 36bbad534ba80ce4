#pragma once

#include <cstdint>
#include <span>

#include "core/geometry.h"
#include "core/object.h"

// The flags of a point: one of three types, and perhaps kPathClose.
inline constexpr int32_t kPathClose = 1;  // The last point of a closed figure.
inline constexpr int32_t kPathLineTo = 2;
inline constexpr int32_t kPathBezierTo = 4;  // Three in a row: two control points and the end.
inline constexpr int32_t kPathMoveTo = 6;
inline constexpr int32_t kPathTypeMask = 6;

struct KW_PathPoint {
  int32_t type() const { return flags & kPathTypeMask; }
  bool closes() const { return flags & kPathClose; }
  bool IsAt(const KW_PathPoint& other) const { return x == other.x && y == other.y; }
  bool IsInLineWith(const KW_PathPoint& other) const { return x == other.x || y == other.y; }

  // Null stands for the identity.
  KW_PathPoint Transformed(const CKW_AffineMatrix* matrix) const {
    KW_PathPoint result = *this;
    if (matrix) matrix->TransformPoint(result.x, result.y);
    return result;
  }

  bool operator==(const KW_PathPoint&) const = default;

  float x;
  float y;
  int32_t flags;
};

// One move, line or curve: one point, or three for a curve.
using PathSegment = std::span<const KW_PathPoint>;

// The points of a path, a clip or a glyph outline. Operations that allocate answer false when
// memory runs out.
class CKW_PathPointList : public CKW_Object {
 public:
  // A null allocator means the core memory manager.
  explicit CKW_PathPointList(IKW_Allocator* allocator = nullptr) : allocator_(allocator) {}
  CKW_PathPointList(const CKW_PathPointList&) = delete;
  CKW_PathPointList& operator=(const CKW_PathPointList&) = delete;
  ~CKW_PathPointList();

  int32_t count() const { return count_; }
  std::span<KW_PathPoint> points() { return {points_, static_cast<size_t>(count_)}; }
  std::span<const KW_PathPoint> points() const { return {points_, static_cast<size_t>(count_)}; }

  // The points are left for the caller to fill. A failure empties the list.
  bool SetPointCount(int32_t count);
  bool Reserve(int32_t capacity);
  void TrimPointCount(int32_t count);
  bool AddPointCount(int32_t count);
  bool AddPoint(const KW_PathPoint& point);
  bool AddRectangle(float x1, float y1, float x2, float y2);
  bool CopyFrom(const CKW_PathPointList& other);

  // Calls `visit` with each PathSegment. A curve that the end of the list cuts short is left out.
  template <class Visitor>
  void ForEachSegment(Visitor visit) const {
    for (PathSegment rest = points(); !rest.empty();) {
      const size_t length = rest.front().type() == kPathBezierTo ? 3 : 1;
      if (rest.size() < length) return;
      visit(rest.first(length));
      rest = rest.subspan(length);
    }
  }

  // Control points count too. All zero for an empty list.
  CKW_RectF GetBounds() const;

  // Room for a stroke that reaches a whole `line_width` to each side and whose miters are never
  // cut.
  CKW_RectF GetStrokeBounds(float line_width, float miter_limit) const;

  void Transform(const CKW_AffineMatrix* matrix);

  // Whether the path is one closed rectangle with upright sides.
  bool IsRectangle() const;

  // The same once transformed, where the figure need not be closed. `rect` may be null.
  bool GetRectangle(const CKW_AffineMatrix* matrix, CKW_RectF* rect) const;

 private:
  bool HasRectangleSides(const CKW_AffineMatrix* matrix) const;
  void FreePoints();

  int32_t count_ = 0;
  KW_PathPoint* points_ = nullptr;
  int32_t capacity_ = 0;
  IKW_Allocator* allocator_;
};
