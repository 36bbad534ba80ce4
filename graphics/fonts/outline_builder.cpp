#include "graphics/fonts/outline_builder.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <initializer_list>

namespace {

// FreeType counts in sixty-fourths of a pixel.
constexpr float kUnitsPerEm = kFacePixelsPerEm * 64;

// Drops the last figure if it is one line or one curve that never leaves its start.
void KW_DropDegenerateFigure(CKW_PathPointList& path) {
  for (const auto& [length, type] : {std::pair{2, kPathLineTo}, std::pair{4, kPathBezierTo}}) {
    if (path.count() < length) continue;
    const std::span<const KW_PathPoint> figure = path.points().last(length);
    const auto at_start = [&](const KW_PathPoint& point) { return point.IsAt(figure[0]); };
    if (figure[0].type() == kPathMoveTo && figure[1].type() == type &&
        std::ranges::all_of(figure, at_start)) {
      path.TrimPointCount(path.count() - length);
    }
  }
}

void EndFigure(CKW_PathPointList& path) {
  KW_DropDegenerateFigure(path);
  if (path.count() > 0) path.points().back().flags |= kPathClose;
}

struct Builder {
  static Builder& From(void* user) { return *static_cast<Builder*>(user); }

  FT_Error Add(int32_t flags, std::initializer_list<FT_Vector> points) {
    for (const FT_Vector& point : points) {
      if (!path.AddPoint({point.x / kUnitsPerEm, point.y / kUnitsPerEm, flags})) {
        return FT_Err_Out_Of_Memory;
      }
      current = point;
    }
    return FT_Err_Ok;
  }

  CKW_PathPointList& path;
  FT_Vector current{};
};

// The point `thirds` thirds of the way from `from` to `to`.
FT_Vector Between(const FT_Vector& from, const FT_Vector& to, int64_t thirds) {
  return {static_cast<FT_Pos>(from.x + (int64_t{to.x} - from.x) * thirds / 3),
          static_cast<FT_Pos>(from.y + (int64_t{to.y} - from.y) * thirds / 3)};
}

int MoveTo(const FT_Vector* to, void* user) {
  EndFigure(Builder::From(user).path);
  return Builder::From(user).Add(kPathMoveTo, {*to});
}

int LineTo(const FT_Vector* to, void* user) { return Builder::From(user).Add(kPathLineTo, {*to}); }

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Builder& builder = Builder::From(user);
  return builder.Add(kPathBezierTo,
                     {Between(builder.current, *control, 2), Between(*control, *to, 1), *to});
}

int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
  return Builder::From(user).Add(kPathBezierTo, {*first, *second, *to});
}

}  // namespace

std::unique_ptr<CKW_PathPointList> PathFromOutline(FT_Outline& outline) {
  constexpr FT_Outline_Funcs kCallbacks = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  auto path = std::make_unique<CKW_PathPointList>();
  if (!path) return nullptr;
  Builder builder{*path};
  if (FT_Outline_Decompose(&outline, &kCallbacks, &builder) != FT_Err_Ok) return nullptr;
  EndFigure(*path);
  if (path->count() == 0) return nullptr;
  return path;
}
