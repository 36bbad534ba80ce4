/*
 * Does the arithmetic of integer rectangles, float rectangles and affine matrices. GetOuterRect
 * and GetInnerRect lead from float to integer edges: they normalise a copy, then round outwards or
 * inwards. CKW_RectF::Transform hands its edges to TransformRect, which collects the mapped
 * corners in another CKW_RectF.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Floor(float value) { return SaturatingCast<int32_t>(std::floor(value)); }

int32_t Ceiling(float value) { return SaturatingCast<int32_t>(std::ceil(value)); }

// A vector along an axis is not squared: x = 1e30 with y = 0 gives 1e30, while x * x would not fit
// a float.
float Length(float x, float y) {
  if (y == 0) return std::fabs(x);
  if (x == 0) return std::fabs(y);
  return std::sqrt(x * x + y * y);
}

}  // namespace

void CKW_Rect::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

void CKW_Rect::Offset(int32_t dx, int32_t dy) {
  // The 64-bit sum cannot overflow, and each edge saturates by itself: with right at 2147483647, a
  // dx of 5 can move left but not right, so the width shrinks.
  const auto moved = [](int64_t edge, int32_t by) { return SaturatingCast<int32_t>(edge + by); };
  *this = {moved(left, dx), moved(top, dy), moved(right, dx), moved(bottom, dy)};
}

void CKW_Rect::Intersect(const CKW_Rect& other) {
  CKW_Rect clip = other;
  clip.Normalize();
  Normalize();
  *this = {std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
           std::min(bottom, clip.bottom)};
  // Rectangles that touch keep their place: {0, 0, 10, 10} and {10, 0, 20, 10} give {10, 0, 10,
  // 10}, which has no width.
  if (right < left || bottom < top) *this = {};
}

void CKW_RectF::Normalize() {
  if (right < left) std::swap(left, right);
  if (top < bottom) std::swap(bottom, top);
}

void CKW_RectF::UpdateRect(float x, float y) {
  if (x < left) left = x;
  if (x > right) right = x;
  if (y < bottom) bottom = y;
  if (y > top) top = y;
}

void CKW_RectF::Transform(const CKW_AffineMatrix& matrix) {
  matrix.TransformRect(left, right, top, bottom);
}

CKW_Rect CKW_RectF::GetOuterRect() const {
  CKW_RectF box = *this;
  box.Normalize();
  CKW_Rect outer = {Floor(box.left), Floor(box.bottom), Ceiling(box.right), Ceiling(box.top)};
  // An edge that was a NaN is now 0, which may be on the wrong side.
  outer.Normalize();
  return outer;
}

CKW_Rect CKW_RectF::GetInnerRect() const {
  CKW_RectF box = *this;
  box.Normalize();
  const int32_t x = Ceiling(box.left);
  const int32_t y = Ceiling(box.bottom);
  // From 0.2 to 0.8, Ceiling gives 1 and Floor gives 0; the maximum puts both edges at 1 instead
  // of reversing them.
  return {x, y, std::max(x, Floor(box.right)), std::max(y, Floor(box.top))};
}

void CKW_AffineMatrix::SetReverse(const CKW_AffineMatrix& other) {
  const float determinant = other.a * other.d - other.c * other.b;
  if (determinant == 0) return;
  Set(other.d / determinant, -other.b / determinant, -other.c / determinant, other.a / determinant,
      (other.c * other.f - other.d * other.e) / determinant,
      -(other.a * other.f - other.b * other.e) / determinant);
}

void CKW_AffineMatrix::Concat(const CKW_AffineMatrix& other, bool prepended) {
  KW_ConcatMatrix(prepended ? *this : other, *this, prepended ? other : *this);
}

void CKW_AffineMatrix::Translate(float x, float y, bool prepended) {
  // A prepended shift passes through the linear part first: with a = 2 and c = 0, x = 3 adds 6 to
  // e, otherwise 3.
  e += prepended ? a * x + c * y : x;
  f += prepended ? b * x + d * y : y;
}

void CKW_AffineMatrix::Scale(float sx, float sy, bool prepended) {
  if (prepended) {
    Set(a * sx, b * sx, c * sy, d * sy, e, f);
  } else {
    // Scaling after the matrix also scales the translation; the prepended case above leaves e and
    // f alone.
    Set(a * sx, b * sy, c * sx, d * sy, e * sx, f * sy);
  }
}

void CKW_AffineMatrix::TransformRect(float& left, float& right, float& top, float& bottom) const {
  struct {
    float x, y;
  } corners[] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
  for (auto& [x, y] : corners) TransformPoint(x, y);
  // Starts at a mapped corner, because a box of zeros would draw the origin into the result.
  CKW_RectF box = {corners[0].x, corners[0].x, corners[0].y, corners[0].y};
  for (const auto& [x, y] : corners) box.UpdateRect(x, y);
  left = box.left;
  right = box.right;
  top = box.top;
  bottom = box.bottom;
}

float CKW_AffineMatrix::TransformDistance(float distance) const {
  return distance * (GetXUnit() + GetYUnit()) / 2;
}

float CKW_AffineMatrix::GetXUnit() const { return Length(a, b); }

float CKW_AffineMatrix::GetYUnit() const { return Length(c, d); }

float CKW_AffineMatrix::GetUnitArea() const { return std::fabs(a * d - b * c); }

CKW_RectF CKW_AffineMatrix::GetUnitRect() const {
  CKW_RectF unit = {.left = 0, .right = 1, .bottom = 0, .top = 1};
  unit.Transform(*this);
  return unit;
}

void KW_ConcatMatrix(const CKW_AffineMatrix& first, CKW_AffineMatrix& out,
                     const CKW_AffineMatrix& second) {
  // Set takes its arguments by value, so the six results are ready before `out` changes, even if
  // it is `first` or `second`.
  out.Set(first.a * second.a + first.c * second.b, first.b * second.a + first.d * second.b,
          first.a * second.c + first.c * second.d, first.b * second.c + first.d * second.d,
          first.a * second.e + first.c * second.f + first.e,
          first.b * second.e + first.d * second.f + first.f);
}
