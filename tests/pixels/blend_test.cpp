/*
 * Checks the blend functions, per channel and for whole colors, against fixed results that pin
 * down their integer rounding. The whole-color modes are built on the saturation, clipping and
 * luminosity helpers, which are tested first. Unknown blend types yield the source.
 */
#include "graphics/composite/blend.h"

#include <gmock/gmock.h>

#include <cmath>
#include <tuple>

namespace {

using enum KW_BlendType;
using testing::ElementsAre;

// Multiplying 200 by 100 gives 78.4 and is cut to 78; screen subtracts that 78 from 300 to get
// 222. Dodge and burn have special ends: a zero backdrop dodged by 255 gives 255, but by 254 gives
// 0.
TEST(BlendChannel, TruncatesAndKeepsItsCornerValues) {
  const std::tuple<KW_BlendType, int, int, int> cases[] = {
      {kMultiply, 200, 100, 78},   {kMultiply, 255, 77, 77},      {kScreen, 200, 100, 222},
      {kScreen, 255, 255, 255},    {kOverlay, 127, 200, 199},     {kOverlay, 200, 127, 200},
      {kDarken, 9, 200, 9},        {kLighten, 9, 200, 200},       {kColorDodge, 0, 255, 255},
      {kColorDodge, 0, 254, 0},    {kColorDodge, 128, 128, 255},  {kColorDodge, 50, 100, 82},
      {kColorBurn, 255, 0, 0},     {kColorBurn, 255, 1, 255},     {kColorBurn, 200, 100, 115},
      {kColorBurn, 10, 100, 0},    {kHardLight, 200, 127, 199},   {kHardLight, 200, 128, 201},
      {kSoftLight, 100, 128, 100}, {kSoftLight, 100, 0, 40},      {kSoftLight, 64, 255, 128},
      {kSoftLight, 0, 255, 0},     {kDifference, 9, 200, 191},    {kDifference, 200, 9, 191},
      {kExclusion, 200, 100, 144}, {KW_BlendType{12}, 9, 77, 77}, {KW_BlendType{-1}, 9, 77, 77},
  };
  for (const auto& [type, backdrop, source, expected] : cases) {
    EXPECT_EQ(KW_BlendChannel(type, backdrop, source), expected)
        << static_cast<int>(type) << " of " << backdrop << " and " << source;
  }
}

TEST(SoftLightTable, FollowsItsFunction) {
  for (int i = 0; i < 256; ++i) {
    const double x = i / 255.0;
    const double exact = 255 * (i < 64 ? ((16 * x - 12) * x + 4) * x : std::sqrt(x));
    // The curve changes at 64, the first index above a quarter of 255. Below it values are cut,
    // above it rounded, except that entries 16 and 49 hold the next higher number.
    const double expected = i == 16 ? 53 : i == 49 ? 112 : std::floor(i < 64 ? exact : exact + 0.5);
    EXPECT_EQ(KW_SoftLightTable[i], expected) << i;
  }
}

TEST(NonSeparable, HelpersKeepLuminosityAndOrder) {
  EXPECT_EQ(KW_SetSaturation({7, 7, 7}, 100), (RgbTriple{0, 0, 0}));
  // The range 10 to 40 is stretched to 0 to 100, so the middle value becomes 10 x 100 / 30 = 33.
  EXPECT_EQ(KW_SetSaturation({10, 40, 20}, 100), (RgbTriple{0, 100, 33}));
  EXPECT_EQ(KW_ClipColor({0, 255, 9}), (RgbTriple{0, 255, 9}));
  // The luminosity is 55, and distances from it shrink by 55 / 105 until -50 reaches 0; 100
  // becomes 55 + 23.
  EXPECT_EQ(KW_ClipColor({-50, 100, 100}), (RgbTriple{0, 78, 78}));
  EXPECT_EQ(KW_SetLuminosity(200, {255, 0, 0}), (RgbTriple{255, 177, 177}));
}

// Worked out by hand, since the compositing model takes its blends from the same function.
TEST(NonSeparable, EachModeTruncatesItsOwnWay) {
  // Bytes run blue, green, red. The last two modes are plain shifts by the difference of 8 in
  // luminosity: the source moves down for color, the backdrop up for luminosity.
  const uint8_t source[] = {30, 90, 200};     // Luminosity 116, saturation 170.
  const uint8_t backdrop[] = {180, 120, 60};  // Luminosity 108, saturation 120.
  EXPECT_THAT(KW_BlendNonSeparable(kHue, source, backdrop), ElementsAre(48, 90, 168));
  EXPECT_THAT(KW_BlendNonSeparable(kSaturation, source, backdrop), ElementsAre(210, 125, 40));
  EXPECT_THAT(KW_BlendNonSeparable(kColor, source, backdrop), ElementsAre(22, 82, 192));
  EXPECT_THAT(KW_BlendNonSeparable(kLuminosity, source, backdrop), ElementsAre(188, 128, 68));
}

// The first three inks are inverted, blended as RGB and inverted back. Source gray 155 takes the
// backdrop's luminosity of 76, which is 179 as ink.
TEST(NonSeparable, CmykBlackGoesWithTheLuminosity) {
  const uint8_t source[] = {100, 100, 100, 11};
  const uint8_t backdrop[] = {0, 255, 255, 22};
  EXPECT_THAT(KW_BlendNonSeparableCmyk(kColor, source, backdrop), ElementsAre(179, 179, 179, 22));
  EXPECT_EQ(KW_BlendNonSeparableCmyk(kHue, source, backdrop)[3], 22);
  EXPECT_THAT(KW_BlendNonSeparableCmyk(kLuminosity, source, backdrop),
              ElementsAre(0, 142, 142, 11));
  EXPECT_THAT(KW_BlendNonSeparableCmyk(KW_BlendType{25}, source, backdrop),
              ElementsAre(100, 100, 100, 11));
}

}  // namespace
