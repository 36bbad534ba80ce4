#include "plugins/summary/placement.h"

#include <algorithm>

#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

Rect TransformedBounds(const Matrix& matrix, const Rect& box) {
  const Point a = Transform(matrix, {box.left, box.bottom});
  const Point b = Transform(matrix, {box.left, box.top});
  const Point c = Transform(matrix, {box.right, box.bottom});
  const Point d = Transform(matrix, {box.right, box.top});
  const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
  const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
  return {.left = left, .bottom = bottom, .right = right, .top = top};
}

}  // namespace

Point Transform(const Matrix& matrix, Point point) {
  HostGeometry_TransformPoint(matrix, point.x, point.y, &point.x, &point.y);
  return point;
}

Matrix PagePlacementMatrix(const Rect& target, const Rect& page_box, int rotation) {
  rotation = (rotation % 360 + 360) % 360;
  const bool sideways = rotation == 90 || rotation == 270;
  const float width = sideways ? Height(page_box) : Width(page_box);
  const float height = sideways ? Width(page_box) : Height(page_box);
  const float scale =
      std::min(Width(target) / std::max(width, 1.0f), Height(target) / std::max(height, 1.0f));
  const float left = (Width(target) - width * scale) / 2;
  const float bottom = (Height(target) - height * scale) / 2;
  const float right = left + width * scale;
  const float top = bottom + height * scale;
  switch (rotation) {
    case 90:
      return {0, -scale, scale, 0, left, top};
    case 180:
      return {-scale, 0, 0, -scale, right, top};
    case 270:
      return {0, scale, -scale, 0, right, bottom};
    default:
      return {scale, 0, 0, scale, left, bottom};
  }
}

Matrix AppearanceMatrix(const Rect& annotation, const Rect& form_box, const Matrix& form_matrix) {
  const Rect shown = TransformedBounds(form_matrix, form_box);
  // A matrix that flattens the form shows nothing at any scale.
  const float scale_x = HasArea(shown) ? Width(annotation) / Width(shown) : 1;
  const float scale_y = HasArea(shown) ? Height(annotation) / Height(shown) : 1;
  return {.a = scale_x,
          .d = scale_y,
          .e = annotation.left - shown.left * scale_x,
          .f = annotation.bottom - shown.bottom * scale_y};
}

}  // namespace summary
