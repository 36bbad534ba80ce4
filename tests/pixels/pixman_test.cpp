#include "tests/pixels/pixman_image.h"
#include "tests/pixels/test_images.h"

namespace {

using enum KW_BlendType;

struct Mode {
  KW_BlendType ours;
  pixman_op_t theirs;
};

constexpr Mode kModes[] = {
    {kNormal, PIXMAN_OP_OVER},
    {kMultiply, PIXMAN_OP_MULTIPLY},
    {kScreen, PIXMAN_OP_SCREEN},
    {kOverlay, PIXMAN_OP_OVERLAY},
    {kDarken, PIXMAN_OP_DARKEN},
    {kLighten, PIXMAN_OP_LIGHTEN},
    {kColorDodge, PIXMAN_OP_COLOR_DODGE},
    {kColorBurn, PIXMAN_OP_COLOR_BURN},
    {kHardLight, PIXMAN_OP_HARD_LIGHT},
    {kSoftLight, PIXMAN_OP_SOFT_LIGHT},
    {kDifference, PIXMAN_OP_DIFFERENCE},
    {kExclusion, PIXMAN_OP_EXCLUSION},
    {kHue, PIXMAN_OP_HSL_HUE},
    {kSaturation, PIXMAN_OP_HSL_SATURATION},
    {kColor, PIXMAN_OP_HSL_COLOR},
    {kLuminosity, PIXMAN_OP_HSL_LUMINOSITY},
};

// We truncate at each step where pixman rounds or uses floats. Pulling a colour back into range
// can turn one level of luminosity into 100 / 11 levels of blue.
constexpr int kSeparableTolerance = 2;
constexpr int kNonSeparableTolerance = 9;

// Blue holds every value from 1 to 254, across or down. At 0 and 255, dodge and burn have corner
// values of their own.
TightBitmap Ramp(bool across, Random& random) {
  constexpr int kSide = 254;
  Bytes pixels;
  for (int i = 0; i < kSide * kSide; ++i) {
    const auto any = [&] { return static_cast<uint8_t>(1 + random() % kSide); };
    const auto blue = static_cast<uint8_t>(1 + (across ? i % kSide : i / kSide));
    pixels.insert(pixels.end(), {blue, any(), any(), 255});
  }
  return {kSide, kSide, Format::kArgb32, pixels};
}

int Tolerance(const Mode& mode) {
  return IsNonSeparable(mode.ours) ? kNonSeparableTolerance : kSeparableTolerance;
}

// The largest difference between our result and pixman's, both multiplied by alpha.
int Disagreement(const Mode& mode, const TightBitmap& source, const TightBitmap& backdrop) {
  TightBitmap ours(backdrop);
  EXPECT_TRUE(ours.CompositeSource(0, 0, 999, 999, source, 0, 0, mode.ours));
  const auto theirs = Premultiplied(backdrop);
  PixmanComposite(mode.theirs, ViewInPixman(*Premultiplied(source), PIXMAN_a8r8g8b8), nullptr,
                  ViewInPixman(*theirs, PIXMAN_a8r8g8b8));
  EXPECT_NEAR(AlphaAt(ours, 0, 0), AlphaAt(*theirs, 0, 0), 1);
  return LargestColorDifference(*Premultiplied(ours), *theirs);
}

// Gives the image an alpha of a third, and colours that lose nothing when multiplied by it.
TightBitmap Translucent(TightBitmap image) {
  for (int i = 0; i < image.GetWidth() * image.GetHeight() * 4; ++i) {
    uint8_t& byte = image.GetPixelBuffer()[i];
    byte = static_cast<uint8_t>(i % 4 == 3 ? 85 : std::max(byte / 3 * 3, 3));
  }
  return image;
}

TEST(BlendModes, AgreeWithPixman) {
  Random random;
  const TightBitmap source = Ramp(true, random);
  const TightBitmap backdrop = Ramp(false, random);
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(static_cast<int>(mode.ours));
    EXPECT_LE(Disagreement(mode, source, backdrop), Tolerance(mode));
    EXPECT_LE(Disagreement(mode, Translucent(source), backdrop), Tolerance(mode));
    EXPECT_LE(Disagreement(mode, Translucent(source), Translucent(backdrop)), Tolerance(mode));
  }
}

}  // namespace
