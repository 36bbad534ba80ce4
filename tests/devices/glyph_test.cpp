/*
 * Loads glyph outlines through font instances and measures their bounding boxes to see how a
 * substitute's angle, weight and width change them. Further tests convert a hand-made FreeType
 * outline, check which requests share a cached path, and load from two threads. Many of them use
 * the same face, so a setting left on it by one load would show up in the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "graphics/fonts/glyph_cache.h"
#include "graphics/fonts/outline_builder.h"
#include "tests/devices/engine.h"

namespace {

// One of FreeType's units at the size that faces are loaded at.
constexpr float kUnit = 1.0f / 4096;

class Glyphs : public EngineTest {
 protected:
  // Gives the box in fractions of an em. The path is used without a null check, so the character
  // must have an outline.
  static CKW_RectF Bounds(FT_Face face, char character, const CKW_SubstituteFont& substitute,
                          int wanted_width = 0, bool vertical = false) {
    const CKW_FontInstance font{face, &substitute, vertical};
    return font.GetGlyphPath(FT_Get_Char_Index(face, character), wanted_width)->GetBounds();
  }

  FT_Face sans_ = BuiltinFace(kHelveticaFont);
};

TEST_F(Glyphs, AreSlantedByTheSubstitutesAngle) {
  // The capital I is a plain bar that stands on the baseline.
  const CKW_RectF upright = Bounds(sans_, 'I', {});
  // Slopes are whole hundredths rather than exact tangents: 12 degrees gives 0.21, not 0.2126.
  // Angles beyond -30 stay at 0.58, and positive ones do not slant at all.
  const std::pair<int, float> slopes[] = {{-12, 0.21f},       {-29, 0.55f}, {-30, 0.58f},
                                          {INT32_MIN, 0.58f}, {15, 0},      {INT32_MAX, 0}};
  for (const auto& [angle, slope] : slopes) {
    const CKW_RectF across = Bounds(sans_, 'I', {.italic_angle = angle});
    // The shear keeps the baseline in place and moves the top right corner by slope times height.
    // Vertical text is sheared downwards instead, so there the bottom drops and the width stays.
    EXPECT_NEAR(across.right, upright.right + slope * upright.top, kUnit) << angle;
    const CKW_RectF down = Bounds(sans_, 'I', {.italic_angle = angle}, 0, true);
    EXPECT_NEAR(down.bottom, -slope * upright.right, kUnit) << angle;
    EXPECT_EQ(down.right, upright.right);
  }
  Bounds(sans_, 'I', {.italic_angle = -12});
  FT_Matrix left_behind;
  FT_Get_Transform(sans_, &left_behind, nullptr);
  // The slant is set on the shared face, so it must be taken back after loading or later glyphs
  // would lean too.
  EXPECT_EQ(left_behind.xy, 0);
}

TEST_F(Glyphs, AreEmboldenedByTheSubstitutesWeight) {
  // Units are 1/4096 em added to the stem: 700 in ANSI adds 70, about 0.017 em. The gain stops at
  // 106, however large the weight.
  const struct {
    int weight;
    Charset charset;
    int units;
  } cases[] = {{300, Charset::kAnsi, 0},
               {700, Charset::kAnsi, 70},
               {700, Charset::kShiftJis, 171},
               {1399, Charset::kAnsi, 106},
               {INT32_MAX, Charset::kAnsi, 106}};
  const float stem = Bounds(sans_, 'I', {}).Width();
  for (const auto& [weight, charset, units] : cases) {
    EXPECT_NEAR(Bounds(sans_, 'I', {.charset = charset, .weight = weight}).Width(),
                stem + units * kUnit, kUnit)
        << weight;
  }
}

TEST_F(Glyphs, OfAFontWithAxesTakeTheWeightAndWidthAskedFor) {
  for (const int index : {kSerifMasterFont, kSansMasterFont}) {
    SCOPED_TRACE(index);
    const FT_Face face = BuiltinFace(index);
    const auto with_weight = [](int weight) {
      return CKW_SubstituteFont{.flags = CKW_SubstituteFont::kMultipleMaster, .weight = weight};
    };
    float thinner = 0;
    // Listed from thin to bold. Zero stands between 250 and 560, so it acts as a middling default
    // and not as the lightest weight.
    for (const int weight : {INT32_MIN, 250, 0, 560, INT32_MAX}) {
      const float stem = Bounds(face, '|', with_weight(weight)).Width();
      EXPECT_GT(stem, thinner * 1.1) << weight;
      thinner = stem;
    }
    for (const int wanted : {450, 722, 1000}) {
      const float ink = Bounds(face, 'H', with_weight(500), wanted).Width();
      // Reads the glyph that Bounds has just loaded, so no other load may come between. The
      // advance is in 1/65536 pixel and is converted to thousandths of an em.
      EXPECT_NEAR(face->glyph->linearHoriAdvance / 65536.0 / kFacePixelsPerEm * 1000, wanted, 3);
      EXPECT_NEAR(ink * 1000 / wanted, 0.86, 0.14);
    }
    // Widths above the limit must be clamped, so the largest integer gives the same shape as 2000.
    EXPECT_EQ(Bounds(face, 'H', with_weight(0), INT32_MAX),
              Bounds(face, 'H', with_weight(0), 2000));
  }
}

TEST_F(Glyphs, WithoutAnOutlineGiveNothing) {
  CKW_GlyphOutlineCache cache;
  const CKW_FontInstance font{sans_};
  // No glyph, an index beyond the face, and a space, which exists but has no contours.
  for (const int glyph : {kNoGlyph, 60000, static_cast<int>(FT_Get_Char_Index(sans_, ' '))}) {
    EXPECT_EQ(cache.GetGlyphOutline(font, glyph, 0), nullptr) << glyph;
  }
  EXPECT_EQ(CKW_FontInstance{}.GetGlyphPath(5, 0), nullptr);
}

TEST(OutlineBuilder, ClosesFiguresAndDropsThoseWithoutExtent) {
  // The first figure is a single point and the last never leaves (7, 7), so both vanish. The
  // middle one has a quadratic curve that becomes cubic: two thirds of the way from 0 to 3072 is
  // 2048, or 0.5 em, and the end 6144 is 1.5.
  FT_Vector points[] = {{9, 9}, {0, 0}, {3072, 3072}, {6144, 0}, {7, 7}, {7, 7}};
  char tags[] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_CONIC,
                 FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_CONIC};
  short ends[] = {0, 3, 5};
  FT_Outline outline{std::size(ends), std::size(points), points, tags, ends, 0};
  const Path expected{Move(0, 0), Curve(0.5, 0.5), Curve(1, 0.5), Curve(1.5, 0),
                      Closed(Line(0, 0))};
  EXPECT_TRUE(std::ranges::equal(PathFromOutline(outline)->points(), expected.points()));
}

TEST_F(Glyphs, AreCachedApartWheneverTheyLookDifferent) {
  CKW_FaceCacheMap& caches = *KW_GetGraphicsModule()->GetFaceCacheMap();
  const auto outline = [&](CKW_SubstituteFont substitute, int glyph, int width, bool vertical) {
    // The substitute is gone once the lambda returns, so the cache has to tell fonts apart by its
    // values and not its address.
    const CKW_FontInstance font{sans_, &substitute, vertical};
    return caches.FindOrCreate(font)->GetGlyphOutline(font, glyph, width);
  };
  // Some of these fall on one number if the fields are packed into 32 bits.
  const std::vector<const CKW_PathPointList*> different = {
      outline({.weight = 400}, 40, 0, false),
      outline({.weight = 400}, 41, 0, false),
      outline({.weight = 400}, 40, 2048, false),
      outline({.weight = 400}, 40, 1024, true),
      outline({.weight = 400, .italic_angle = -32}, 40, 16, false),
      outline({.weight = 1424, .italic_angle = -2}, 40, 0, false),
      outline({.charset = Charset::kShiftJis, .weight = 400}, 40, 0, false),
  };
  EXPECT_EQ(std::set(different.begin(), different.end()).size(), different.size());
  // Small differences in weight, angle and width share one entry, so the very same path must come
  // back.
  EXPECT_EQ(outline({.weight = 415, .italic_angle = -1}, 40, 15, false), different[0]);
  // The face has no such glyph. With 15 bits for the glyph below a weight in steps of 16, the
  // extra 32768 would turn 24 into 25 and hit the path for weight 400.
  EXPECT_EQ(outline({.weight = 384}, 40 + 32768, 0, false), nullptr);
  EXPECT_NE(caches.FindOrCreate({sans_}), caches.FindOrCreate({BuiltinFace(kTimesFont)}));
}

TEST_F(Glyphs, ComeOutRightWhenThreadsShareAFace) {
  // Each thread compares with its own first result. Loading changes the slant of the common face,
  // so without a lock around it one thread could get the other's shape.
  const auto work = [this](int angle) {
    const CKW_RectF first = Bounds(sans_, 'I', {.italic_angle = angle});
    const CKW_SubstituteFont substitute{.italic_angle = angle};
    for (int round = 0; round < 2000; ++round) {
      ASSERT_EQ(Bounds(sans_, 'I', substitute), first);
    }
  };
  // Both threads join at the end of this scope, before the fixture goes away.
  const std::jthread upright(work, 0);
  const std::jthread slanted(work, -20);
}

}  // namespace
