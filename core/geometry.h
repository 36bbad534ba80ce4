#pragma once

#include <cstdint>

#include "core/checked_math.h"

struct CKW_AffineMatrix;

// The nearest integer, halves away from zero. Like every conversion to integers here it saturates,
// and a NaN gives 0.
constexpr int32_t KW_Round(float value) {
  return SaturatingCast<int32_t>(static_cast<double>(value) + (value < 0 ? -0.5 : 0.5));
}

// Device coordinates: y grows downwards, right and bottom are exclusive.
struct CKW_Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr int32_t Width() const { return SaturatingCast<int32_t>(int64_t{right} - left); }
  constexpr int32_t Height() const { return SaturatingCast<int32_t>(int64_t{bottom} - top); }
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  constexpr bool operator==(const CKW_Rect&) const = default;

  void Normalize();
  void Offset(int32_t dx, int32_t dy);
  // The common part of both rectangles, normalised; all zeros when they do not even touch.
  void Intersect(const CKW_Rect& other);
};

// Page coordinates: y grows upwards. Note the order of the fields.
struct CKW_RectF {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  constexpr float Width() const { return right - left; }
  constexpr float Height() const { return top - bottom; }
  constexpr bool operator==(const CKW_RectF&) const = default;

  void Normalize();
  // Grows to contain the point.
  void UpdateRect(float x, float y);
  // Becomes the bounding box of its transformed corners.
  void Transform(const CKW_AffineMatrix& matrix);
  // The smallest integer rectangle around this one; `bottom` becomes its top.
  CKW_Rect GetOuterRect() const;
  // The largest one inside; an axis that spans no whole unit gets zero extent.
  CKW_Rect GetInnerRect() const;
};

// Maps (x, y) to (a x + c y + e, b x + d y + f); the identity by default. An operation that is
// `prepended` applies to points before the matrix does, otherwise after it.
struct CKW_AffineMatrix {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float e = 0;
  float f = 0;

  constexpr bool operator==(const CKW_AffineMatrix&) const = default;

  constexpr void Set(float new_a, float new_b, float new_c, float new_d, float new_e, float new_f) {
    *this = {new_a, new_b, new_c, new_d, new_e, new_f};
  }
  // Becomes the inverse of `other`, or stays as it is when that is singular.
  void SetReverse(const CKW_AffineMatrix& other);
  void Concat(const CKW_AffineMatrix& other, bool prepended = false);
  void Concat(float other_a, float other_b, float other_c, float other_d, float other_e,
              float other_f, bool prepended = false) {
    Concat({other_a, other_b, other_c, other_d, other_e, other_f}, prepended);
  }
  void Translate(float x, float y, bool prepended = false);
  void Scale(float sx, float sy, bool prepended = false);

  constexpr void TransformPoint(float& x, float& y) const {
    const float new_x = a * x + c * y + e;
    y = b * x + d * y + f;
    x = new_x;
  }
  // The edges become those of the bounding box of the transformed corners.
  void TransformRect(float& left, float& right, float& top, float& bottom) const;
  // Scales by the mean of the two units.
  float TransformDistance(float distance) const;

  // The lengths of the sides, the area and the bounding box of the transformed unit square.
  float GetXUnit() const;
  float GetYUnit() const;
  float GetUnitArea() const;
  CKW_RectF GetUnitRect() const;
};

// `out` applies `second` and then `first`; it may be either of them.
void KW_ConcatMatrix(const CKW_AffineMatrix& first, CKW_AffineMatrix& out,
                     const CKW_AffineMatrix& second);
