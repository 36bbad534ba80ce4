/*
 * Draws a path on a Windows device context through GDI+. KW_GdipRenderPath first copies the path
 * into a FlatPath, which holds the coordinates within the range that GDI+ can take and notes on
 * the way whether an edge is slanted. That note, the fill and the line width decide on smoothing.
 * A filled sliver then ends as one line in device pixels; other paths go out in their own units,
 * with the matrix as world transform, and are filled before they are stroked.
 */
#include "graphics/device/win32/gdiplus_paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/owned_memory.h"
#include "graphics/device/win32/gdiplus_pens.h"
#include "graphics/path/line_segment.h"

namespace {

// GDI+ overflows beyond this many device pixels.
constexpr float kCoordinateLimit = 50000;
// What a line without length is given, so that its caps draw a dot.
constexpr float kDotLength = 0.01f;
// In pixels: a shape thinner than this would fade away if it were filled.
constexpr float kThinShape = 1.5f;
// Upright strokes up to this width look better with hard edges.
constexpr float kWidestCrispStroke = 2;

// Clamps x and y separately: under an identity matrix (60000, 10) becomes (50000, 10).
KW_PathPoint LimitedDevicePoint(const KW_PathPoint& point, const CKW_AffineMatrix* matrix) {
  KW_PathPoint device = point.Transformed(matrix);
  device.x = std::clamp(device.x, -kCoordinateLimit, kCoordinateLimit);
  device.y = std::clamp(device.y, -kCoordinateLimit, kCoordinateLimit);
  return device;
}

// A path as the two arrays that GDI+ takes, still in the path's own units.
class FlatPath {
 public:
  explicit FlatPath(const PathPainting& painting)
      : matrix_(painting.matrix),
        fill_mode_(FillRule(painting.fill_mode) == kFillAlternate ? Gdiplus::FillModeAlternate
                                                                  : Gdiplus::FillModeWinding) {
    if (matrix_) inverse_.SetReverse(*matrix_);
  }

  bool Load(const CKW_PathPointList& path) {
    if (!coordinates_.AllocateUninitialized(path.count()) ||
        !types_.AllocateUninitialized(path.count())) {
      return false;
    }
    // Both arrays hold path.count() entries, so Add() relies on getting each point once and in
    // order.
    path.ForEachSegment([&](PathSegment segment) {
      for (const KW_PathPoint& point : segment) Add(path.points(), point, segment.front().type());
    });
    return true;
  }

  bool has_slanted_edges() const { return has_slanted_edges_; }
  Gdiplus::FillMode fill_mode() const { return fill_mode_; }
  size_t size() const { return size_; }

  // Gives the index one past the figure that begins at `start`, which must be below size(). With
  // types start, line, line, start, line, EndOfFigure(0) is 3 and EndOfFigure(3) is 5. The mask
  // drops the close flag, which shares the byte with the type.
  size_t EndOfFigure(size_t start) const {
    const auto starts_figure = [](BYTE type) {
      return (type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
    };
    return std::find_if(types_.begin() + start + 1, types_.begin() + size_, starts_figure) -
           types_.begin();
  }

  GdiplusPtr<Gdiplus::GpPath> Create(const CKW_GdiplusExtension& api, size_t start,
                                     size_t end) const {
    static_assert(sizeof(Coordinates) == sizeof(Gdiplus::GpPointF));
    Gdiplus::GpPath* path = nullptr;
    api.GdipCreatePath2(reinterpret_cast<const Gdiplus::GpPointF*>(coordinates_.data() + start),
                        types_.data() + start, static_cast<INT>(end - start), fill_mode_, &path);
    return {path, api.GdipDeletePath};
  }

 private:
  struct Coordinates {
    float x;
    float y;
  };

  Coordinates WithinLimits(const KW_PathPoint& point) const {
    const KW_PathPoint limited = LimitedDevicePoint(point, matrix_);
    // A point within the limits keeps its exact value, free of rounding errors from a trip through
    // the matrix and back. One outside is clamped in pixels and brought back: at a scale of 2, x =
    // 30000 lands on 60000, is held at 50000 and is stored as 25000.
    const KW_PathPoint result =
        limited.IsAt(point.Transformed(matrix_)) ? point : limited.Transformed(&inverse_);
    return {result.x, result.y};
  }

  // `point` is points[size_].
  void Add(std::span<const KW_PathPoint> points, const KW_PathPoint& point, int32_t type) {
    const size_t index = size_++;
    coordinates_[index] = WithinLimits(point);
    // The first point starts a figure whatever its type says, so the arrays begin with a start.
    if (type == kPathMoveTo || index == 0) {
      types_[index] = Gdiplus::PathPointTypeStart;
      figure_start_ = last_close_ = index;
    } else if (type == kPathBezierTo) {
      types_[index] = Gdiplus::PathPointTypeBezier;
      has_slanted_edges_ = true;
    } else {
      types_[index] = Gdiplus::PathPointTypeLine;
      has_slanted_edges_ |= !point.IsInLineWith(points[index - 1]);
      // size_ already counts this point, so points[size_] is the next one. A figure of just a
      // start and a line to the same spot has no length: (5, 5) to (5, 5) is stored as (5, 5) to
      // (5.01, 5).
      const bool ends_figure = size_ == points.size() || points[size_].type() == kPathMoveTo;
      if (ends_figure && index == figure_start_ + 1 && point.IsAt(points[figure_start_])) {
        coordinates_[index].x += kDotLength;
      }
    }
    if (point.closes()) {
      // Only the last closing point of a figure keeps the flag: if points 2 and 4 both close,
      // point 4 takes it from point 2. Until the first close, last_close_ is the figure's start.
      types_[std::exchange(last_close_, index)] &= ~Gdiplus::PathPointTypeCloseSubpath;
      types_[index] |= Gdiplus::PathPointTypeCloseSubpath;
      has_slanted_edges_ |= !point.IsInLineWith(points[figure_start_]);
    }
  }

  const CKW_AffineMatrix* matrix_;
  CKW_AffineMatrix inverse_;
  Gdiplus::FillMode fill_mode_;
  KW_Buffer<Coordinates> coordinates_;
  KW_Buffer<BYTE> types_;
  size_t size_ = 0;
  size_t figure_start_ = 0;
  size_t last_close_ = 0;
  bool has_slanted_edges_ = false;
};

// Hard edges remain for upright strokes without a fill that are at most 2 wide; at width 3 they
// are smoothed. The aliased flag overrides all of this.
bool WantsSmoothing(const PathPainting& painting, const FlatPath& flat) {
  if (painting.fill_mode & kFillAliased) return false;
  return flat.has_slanted_edges() || FillRule(painting.fill_mode) != kFillNone ||
         (painting.state && painting.state->line_width > kWidestCrispStroke);
}

// The line, in device pixels, that stands for a filled sliver with four corners.
std::optional<LineSegment> KW_FindThinQuadEdge(const PathPainting& painting) {
  // Two corners that may lie close together, and the long edge if they do.
  constexpr struct {
    int near_a, near_b, from, to;
  } kCandidates[] = {{1, 2, 0, 1}, {0, 2, 1, 0}, {0, 1, 2, 0}};

  if (painting.path.count() != 4 || painting.state || !painting.Fills()) return std::nullopt;
  std::array<KW_PathPoint, 4> corners;
  std::ranges::transform(painting.path.points(), corners.begin(), [&](const KW_PathPoint& point) {
    return LimitedDevicePoint(point, painting.matrix);
  });
  // The first pair of corners closer than 1.5 pixels settles the matter. For (0, 0), (100, 0),
  // (100, 1), (0, 1) that is corners 1 and 2, so the edge from 0 to 1 is tried; all corners lie
  // within a pixel of it and it is returned. At a height of 2 no pair is near and the shape is
  // filled.
  for (const auto& [a, b, from, to] : kCandidates) {
    if (std::hypot(corners[a].x - corners[b].x, corners[a].y - corners[b].y) >= kThinShape) {
      continue;
    }
    const LineSegment edge{corners[from].x, corners[from].y, corners[to].x, corners[to].y};
    const auto is_near = [&](const KW_PathPoint& p) {
      return edge.DistanceTo(p.x, p.y) < kThinShape;
    };
    if (std::ranges::all_of(corners, is_near)) return edge;
    break;
  }
  return std::nullopt;
}

// The end points are device pixels already, so this must run before a world transform is set.
bool DrawThinLine(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                  const LineSegment& line, KW_ArgbColor color) {
  Gdiplus::GpPen* created = nullptr;
  api.GdipCreatePen1(color, 1, Gdiplus::UnitPixel, &created);
  const GdiplusPtr<Gdiplus::GpPen> pen(created, api.GdipDeletePen);
  if (!pen) return false;
  api.GdipDrawLineI(graphics, pen.get(), KW_Round(line.x1), KW_Round(line.y1), KW_Round(line.x2),
                    KW_Round(line.y2));
  return true;
}

bool SetWorldTransform(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                       const CKW_AffineMatrix& m) {
  Gdiplus::GpMatrix* created = nullptr;
  api.GdipCreateMatrix2(m.a, m.b, m.c, m.d, m.e, m.f, &created);
  const GdiplusPtr<Gdiplus::GpMatrix> matrix(created, api.GdipDeleteMatrix);
  return matrix && api.GdipSetWorldTransform(graphics, matrix.get()) == Gdiplus::Ok;
}

// One by one, so that the dashes start afresh in each.
void StrokeFigures(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                   Gdiplus::GpPen* pen, const FlatPath& flat, Gdiplus::GpPath* whole) {
  // A single figure needs no path of its own. Otherwise EndOfFigure() answers more than its
  // argument, so the loop advances: figures of 4 and 3 points become [0, 4) and [4, 7).
  if (flat.EndOfFigure(0) == flat.size()) {
    api.GdipDrawPath(graphics, pen, whole);
    return;
  }
  for (size_t start = 0, end = 0; start < flat.size(); start = end) {
    end = flat.EndOfFigure(start);
    if (const auto figure = flat.Create(api, start, end)) {
      api.GdipDrawPath(graphics, pen, figure.get());
    }
  }
}

bool FillAndStroke(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                   const PathPainting& painting, const FlatPath& flat) {
  const auto path = flat.Create(api, 0, flat.size());
  GdiplusPtr<Gdiplus::GpBrush> brush(nullptr, nullptr);
  GdiplusPtr<Gdiplus::GpPen> pen(nullptr, nullptr);
  if (painting.Fills()) brush = KW_GdipCreateSolidBrush(api, painting.fill);
  if (painting.Strokes()) {
    pen = KW_GdipCreatePen(api, painting.matrix, *painting.state, painting.stroke,
                           painting.fill_mode & kFillKeepThinPen);
  }
  // Everything is created before anything is drawn, so a failure here leaves the device untouched.
  if (!path || (painting.Fills() && !brush) || (painting.Strokes() && !pen)) return false;
  if (brush) {
    api.GdipSetPathFillMode(path.get(), flat.fill_mode());
    api.GdipFillPath(graphics, brush.get(), path.get());
  }
  if (pen) StrokeFigures(api, graphics, pen.get(), flat, path.get());
  return true;
}

}  // namespace

bool KW_GdipRenderPath(const CKW_GdiplusExtension& api, HDC dc, const PathPainting& painting) {
  FlatPath flat(painting);
  if (!flat.Load(painting.path)) return false;
  // An empty path is a success, and the later steps rely on at least one point.
  if (flat.size() == 0) return true;
  const auto graphics = CreateGdiplusGraphics(api, dc);
  if (!graphics) return false;
  api.GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
  if (WantsSmoothing(painting, flat)) {
    api.GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias);
  }
  if (const std::optional<LineSegment> edge = KW_FindThinQuadEdge(painting)) {
    return DrawThinLine(api, graphics.get(), *edge, painting.fill);
  }
  // From here on GDI+ applies the matrix, so the flat path and the pen width stay in path units.
  if (painting.matrix && !SetWorldTransform(api, graphics.get(), *painting.matrix)) return false;
  return FillAndStroke(api, graphics.get(), painting, flat);
}
