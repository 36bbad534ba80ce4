#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Point = std::pair<float, float>;

constexpr CKW_AffineMatrix kSkewed = {2, 1, 4, 3, 5, -6};

Point Apply(const CKW_AffineMatrix& matrix, Point point) {
  matrix.TransformPoint(point.first, point.second);
  return point;
}

TEST(Geometry, RoundsHalvesAwayFromZeroAndSaturates) {
  const std::pair<float, int32_t> kCases[] = {
      {2.5f, 3},          {-2.5f, -3},         {-0.4f, 0}, {0.49999997f, 0}, {8388609.f, 8388609},
      {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {NAN, 0},
  };
  for (const auto& [value, rounded] : kCases) EXPECT_EQ(KW_Round(value), rounded) << value;
}

TEST(Geometry, IntersectsRectanglesOfAnyOrientation) {
  const std::pair<CKW_Rect, CKW_Rect> kCases[] = {
      {{10, 0, 20, 5}, {10, 0, 10, 5}},
      {{11, 0, 20, 5}, {}},
      {{20, 7, 3, -4}, {3, 0, 10, 7}},
  };
  for (const auto& [other, expected] : kCases) {
    CKW_Rect rect = {10, 10, 0, 0};
    rect.Intersect(other);
    EXPECT_EQ(rect, expected);
  }
}

TEST(Geometry, SaturatesInsteadOfOverflowing) {
  CKW_Rect rect = {-5, 1, INT32_MAX, 2};
  EXPECT_EQ(rect.Width(), INT32_MAX);
  rect.Offset(1, -3);
  EXPECT_EQ(rect, (CKW_Rect{-4, -2, INT32_MAX, -1}));
}

TEST(Geometry, RoundsRectanglesOutwardsAndInwards) {
  constexpr struct {
    CKW_RectF rect;
    CKW_Rect outer, inner;
  } kCases[] = {
      {{0.5f, 2.1f, -1.5f, 3}, {0, -2, 3, 3}, {1, -1, 2, 3}},
      {{2.1f, 0.5f, 3, -1.5f}, {0, -2, 3, 3}, {1, -1, 2, 3}},
      {{0.2f, 0.8f, 1, 4}, {0, 1, 1, 4}, {1, 1, 1, 4}},
      {{-1e30f, 1e30f, 0, 0}, {INT32_MIN, 0, INT32_MAX, 0}, {INT32_MIN, 0, INT32_MAX, 0}},
  };
  for (const auto& [rect, outer, inner] : kCases) {
    EXPECT_EQ(rect.GetOuterRect(), outer);
    EXPECT_EQ(rect.GetInnerRect(), inner);
  }
}

TEST(Matrix, AppliesPrependedOperationsFirst) {
  constexpr Point kPoint = {3, 7};
  constexpr CKW_AffineMatrix kOther = {0, 1, -2, 3, 4, 9};
  EXPECT_EQ(Apply(kSkewed, kPoint), Point(39, 18));
  for (const bool prepended : {false, true}) {
    const auto both = [&](const CKW_AffineMatrix& step) {
      return prepended ? Apply(kSkewed, Apply(step, kPoint)) : Apply(step, Apply(kSkewed, kPoint));
    };
    CKW_AffineMatrix joined = kSkewed, moved = kSkewed, scaled = kSkewed;
    joined.Concat(0, 1, -2, 3, 4, 9, prepended);
    moved.Translate(5, -3, prepended);
    scaled.Scale(2, 7, prepended);
    EXPECT_EQ(Apply(joined, kPoint), both(kOther));
    EXPECT_EQ(Apply(moved, kPoint), both({.e = 5, .f = -3}));
    EXPECT_EQ(Apply(scaled, kPoint), both({.a = 2, .d = 7}));
  }
}

TEST(Matrix, InvertsUnlessSingular) {
  CKW_AffineMatrix matrix;
  matrix.SetReverse(kSkewed);
  matrix.SetReverse({1, 0, 1, 0, 0, 0});
  matrix.Concat(kSkewed);
  EXPECT_EQ(matrix, CKW_AffineMatrix());
}

TEST(Matrix, MeasuresTheUnitSquare) {
  EXPECT_EQ((CKW_AffineMatrix{0, 1, -1, 0, 0, 0}.GetUnitRect()), (CKW_RectF{-1, 0, 0, 1}));
  EXPECT_EQ((CKW_AffineMatrix{1, -1, 1, 1, 0, 0}.GetUnitRect()), (CKW_RectF{0, 2, -1, 1}));
  EXPECT_EQ((CKW_AffineMatrix{3, 4, 0, -3, 7, 7}.TransformDistance(2)), 8);
  EXPECT_EQ((CKW_AffineMatrix{-2, 0, 0, 3, 7, 7}.GetUnitArea()), 6);
  EXPECT_FLOAT_EQ((CKW_AffineMatrix{1000, 0, 3000, 1e-4f, 0, 0}.GetUnitArea()), 0.1f);
}

}  // namespace
