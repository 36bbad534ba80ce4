/*
 * Checks point lists and segment clipping against geometry worked out by hand. Most tests walk a
 * table of shapes and compare one or more calls with the expected result of each row. The first
 * test instead makes allocations fail and looks at what the list holds afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/path/line_segment.h"
#include "tests/devices/engine.h"
#include "tests/support/allocation_probe.h"

namespace {

TEST(PathPointList, KeepsItsPointsOrFailsCleanlyWhenMemoryRunsOut) {
  test::ForEachAllocationFailure([](const test::AllocationProbe&) {
    CKW_PathPointList path;
    int added = 0;
    while (added < 20 && path.AddRectangle(added, 0, 30, 40)) ++added;
    // A rectangle takes five points and a failed call must add none of them: after three successes
    // the count is 15, never 16 to 19.
    ASSERT_EQ(path.count(), 5 * added);
    for (int index = 0; index < added; ++index) EXPECT_EQ(path.points()[5 * index], Move(index, 0));
    const bool grew = path.SetPointCount(1000);
    // A failed resize empties the list; the points it held before are not kept.
    EXPECT_EQ(path.count(), grew ? 1000 : 0);
  });
  CKW_PathPointList path;
  EXPECT_FALSE(path.AddPointCount(INT32_MAX));
  EXPECT_FALSE(path.SetPointCount(-1));
}

TEST(PathPointList, CopiesAndTransformsWithControlPointsInItsBounds) {
  CKW_PathPointList copy;
  EXPECT_EQ(copy.GetBounds(), CKW_RectF{});
  ASSERT_TRUE(copy.CopyFrom(Path{Move(1, 1), Curve(2, 9), Curve(3, -4), Curve(5, 1)}));
  // Maps x to 2x + 10 and y to -y. So x from 1 to 5 becomes 12 to 20, and the control points at y
  // 9 and -4 give the bottom -9 and the top 4.
  const CKW_AffineMatrix matrix{2, 0, 0, -1, 10, 0};
  copy.Transform(&matrix);
  EXPECT_EQ(copy.GetBounds(), (CKW_RectF{.left = 12, .right = 20, .bottom = -9, .top = 4}));
}

TEST(PathPointList, RecognisesUprightRectangles) {
  const CKW_AffineMatrix quarter_turn{0, 1, -1, 0, 0, 0};
  const CKW_AffineMatrix shear{1, 0, 1, 1, 0, 0};
  const struct {
    const char* name;
    Path path;
    bool as_it_is;
    bool turned;
  } cases[] = {
      {"five points", Path(0, 0, 10, 20), true, true},
      {"four, closed", {Move(0, 0), Line(0, 20), Line(10, 20), Closed(Line(10, 0))}, true, true},
      {"four, open", {Move(0, 0), Line(0, 20), Line(10, 20), Line(10, 0)}, false, true},
      {"diamond", {Move(5, 0), Line(10, 5), Line(5, 10), Closed(Line(0, 5))}, false, false},
      {"slanted end", {Move(0, 0), Line(0, 20), Line(10, 20), Closed(Line(10, 5))}, false, false},
      {"doubled back", {Move(0, 0), Line(0, 20), Line(10, 20), Closed(Line(0, 20))}, false, false},
      {"curve", {Move(0, 0), Curve(0, 20), Curve(10, 20), Closed(Curve(10, 0))}, false, false},
      {"triangle", {Move(0, 0), Line(0, 20), Closed(Line(10, 20))}, false, false},
  };
  for (const auto& [name, path, as_it_is, turned] : cases) {
    SCOPED_TRACE(name);
    CKW_RectF rect;
    EXPECT_EQ(path.IsRectangle(), as_it_is);
    EXPECT_FALSE(path.GetRectangle(&shear, nullptr));
    EXPECT_EQ(path.GetRectangle(&quarter_turn, &rect), turned);
    // The turn takes x, y to -y, x, so a height of 0 to 20 becomes -20 to 0 across. After a
    // refusal the rectangle must still be as it was constructed.
    EXPECT_EQ(rect, (turned ? CKW_RectF{-20, 0, 0, 10} : CKW_RectF{}));
  }
}

TEST(PathPointList, StrokeBoundsHoldCapsAndMiters) {
  constexpr float kRoot2 = std::numbers::sqrt2_v<float>;
  const struct {
    const char* name;
    Path path;
    CKW_RectF bounds;
  } cases[] = {
      {"level", {Move(0, 0), Line(10, 0)}, {-1, 11, -1, 1}},
      {"dot", {Move(3, 3), Line(3, 3)}, {2, 4, 2, 4}},
      {"diagonal", {Move(0, 0), Line(5, 5)}, {-kRoot2, 5 + kRoot2, -kRoot2, 5 + kRoot2}},
      {"roof", {Move(0, 0), Line(5, 5), Line(10, 0)}, {-kRoot2, 10 + kRoot2, -kRoot2, 5 + kRoot2}},
      {"into upright", {Move(0, 0), Line(9, 9), Line(9, 0)}, {-kRoot2, 10, -kRoot2, 10 + kRoot2}},
      {"from upright", {Move(9, 0), Line(9, 9), Line(0, 0)}, {-kRoot2, 10, -kRoot2, 10 + kRoot2}},
      {"up and back", {Move(0, 0), Line(0, 9), Line(0, 4)}, {-1, 1, -1, 10}},
      {"along and back", {Move(0, 0), Line(9, 0), Line(4, 0)}, {-1, 10, -1, 1}},
      {"curve", {Move(0, 0), Curve(0, 30), Curve(10, 30), Curve(10, 0)}, {-1, 11, -1, 30}},
      {"two figures", {Move(0, 0), Line(4, 0), Move(0, 9), Line(8, 9)}, {-1, 9, -1, 10}},
      {"cut curve", {Move(0, 0), Line(4, 0), Move(1, 0), Curve(2, 0)}, {-1, 5, -1, 1}},
  };
  for (const auto& [name, path, expected] : cases) {
    // The first argument is the distance from the line to the edge of its stroke. In "into
    // upright" the outer edges are y = x + root 2 and x = 10, so the miter's tip lies at y = 10 +
    // root 2. In "curve" the ends are widened but the control points at y 30 are not.
    const CKW_RectF bounds = path.GetStrokeBounds(1, 10);
    for (const auto edge :
         {&CKW_RectF::left, &CKW_RectF::right, &CKW_RectF::bottom, &CKW_RectF::top}) {
      EXPECT_NEAR(bounds.*edge, expected.*edge, 1e-4) << name;
    }
  }
}

TEST(LineSegment, IsCutToARectangle) {
  // The rectangle type merely carries two ends here, as x1, y1, x2, y2 in the segment's own
  // direction, so its top may exceed its bottom. The fourth segment crosses y = 0 at x = -10 + 60
  // * 20 / 70, about 7.14, which rounds to 7.
  const std::pair<LineSegment, std::optional<CKW_Rect>> cases[] = {
      {{10, 20, 30, 5}, CKW_Rect{10, 20, 30, 5}},
      {{-100000, 5, 100000, 5}, CKW_Rect{0, 5, 100, 5}},
      {{40, 300, 40, -300}, CKW_Rect{40, 100, 40, 0}},
      {{-10, -20, 50, 50}, CKW_Rect{7, 0, 50, 50}},
      {{-50, 10, 10, -50}, std::nullopt},
      {{101, 0, 101, 50}, std::nullopt},
  };
  for (const auto& [segment, expected] : cases) {
    std::optional<CKW_Rect> ends;
    if (const auto cut = KW_ClipSegmentToRect(segment, {0, 0, 100, 100})) {
      ends = {KW_Round(cut->x1), KW_Round(cut->y1), KW_Round(cut->x2), KW_Round(cut->y2)};
    }
    EXPECT_EQ(ends, expected);
  }
}

}  // namespace
