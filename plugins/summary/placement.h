// The matrices that put a page image on a summary page, and an appearance on its page.
#pragma once

#include "plugins/summary/editor.h"

namespace summary {

struct Point {
  float x = 0;
  float y = 0;

  bool operator==(const Point&) const = default;
};

Point Transform(const Matrix& matrix, Point point);

// Turns a box of the size of `page_box`, with its corner at the origin, clockwise by `rotation`
// degrees, and centres it as large as fits in an area of the size of `target` at the origin. A
// rotation that is not a multiple of 90 counts as none.
Matrix PagePlacementMatrix(const Rect& target, const Rect& page_box, int rotation);

// Scales and moves a form's box, as the form's own matrix shows it, onto an annotation's
// rectangle (ISO 32000-1, 12.5.5).
Matrix AppearanceMatrix(const Rect& annotation, const Rect& form_box, const Matrix& form_matrix);

}  // namespace summary
