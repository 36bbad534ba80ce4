/*
 * Checks the CMYK formula, the MD5 digest and the ICC module, using profiles that Little CMS
 * builds in memory or that come from sample files. The fixture holds the profiles as bytes. Tests
 * pass these either to the Create functions, whose result the caller owns, or to the cached
 * lookup, which gives a plain pointer. Single colors then go through the transform and are
 * compared with expected values.
 */
#include <lcms2.h>

#include <array>
#include <cmath>

#include "codec/icc/cmyk.h"
#include "codec/icc/md5.h"
#include "core/memory_stream.h"
#include "tests/codec/codec_test.h"
#include "tests/support/allocation_probe.h"

namespace test {
namespace {

using enum KW_IccColorSpace;
using Kind = KW_IccProfileSpec::Kind;
using Rgb = std::array<int, 3>;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

Rgb Convert(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
  uint8_t r, g, b;
  KW_CmykToRgb(c, m, y, k, &r, &g, &b);
  return {r, g, b};
}

TEST(CmykToRgb, MeetsTheSolidsAndDarkensSmoothly) {
  EXPECT_EQ(Convert(0, 0, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(Convert(255, 255, 255, 255), (Rgb{0, 0, 0}));
  EXPECT_EQ(Convert(255, 0, 0, 0), (Rgb{0, 174, 239}));
  EXPECT_EQ(Convert(0, 0, 0, 255), (Rgb{35, 31, 32}));
  // Raising magenta one level at a time may lower green by 0, 1 or 2 levels but never raise it, so
  // a gradient has no reversal and no jump.
  for (int ink = 1; ink < 256; ++ink) {
    const int step = Convert(0, ink - 1, 0, 0)[1] - Convert(0, ink, 0, 0)[1];
    EXPECT_TRUE(step >= 0 && step <= 2) << ink;
  }
  // Here the four slopes add up to less than nothing.
  EXPECT_LE(Convert(239, 239, 239, 239)[0], 3);
}

TEST(Md5, MatchesRfc1321) {
  const auto start_of = [](const std::string& text) {
    // The first eight of the digest's sixteen bytes are compared, read as one big-endian number so
    // that it looks like the printed digest.
    return LoadBigEndian<uint64_t>(codec::Md5(Text(text)).data());
  };
  std::string digits;
  while (digits.size() < 80) digits += "1234567890";
  EXPECT_EQ(start_of(""), 0xd41d8cd98f00b204u);
  // These 62 characters leave no room in a 64-byte block for the padding byte and the eight-byte
  // length, so the padding spills into a second block. The 80 digits fill more than one block by
  // themselves.
  EXPECT_EQ(start_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            0xd174ab98d277d9f5u);
  EXPECT_EQ(start_of(digits), 0x57edf4a22be3c955u);
}

// Takes over the profile and closes it. The first save has no buffer and only reports the size,
// which the second needs.
Bytes Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

class Icc : public CodecTest {
 protected:
  static KW_IccProfileSpec Data(const Bytes& profile) {
    return {.kind = Kind::kData, .data = profile};
  }
  static KW_IccProfileSpec Gray(double gamma) { return {kGray, Kind::kBuiltIn, 0, {}, gamma}; }
  static KW_IccProfileSpec Srgb(uint32_t format = 0) { return {kRgb, Kind::kBuiltIn, format}; }

  KW_IccTransform* Cached(const KW_IccProfileSpec& source, const KW_IccProfileSpec& dest,
                          int32_t proof_intent = 0) {
    return icc_.CreateColorTransform(source, dest, nullptr, INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_NOOPTIMIZE, proof_intent, 0);
  }

  std::vector<float> Color(const KW_IccTransform* transform, std::vector<float> source) {
    std::vector<float> result(transform->dest_components);
    icc_.TransformColor(transform, source, result);
    return result;
  }

  ICodec_IccModule& icc_ = *modules_->icc_module();
  const Bytes rgb_ = Saved(cmsCreate_sRGBProfile());
  const Bytes lab_ = Saved(cmsCreateLab4Profile(nullptr));
  const Bytes xyz_ = Saved(cmsCreateXYZProfile());
  const Bytes gray_ = Sample("icc/sgray.icc");
  Bytes cmyk_ = Sample("icc/ps_cmyk.icc");
};

TEST_F(Icc, TellsColorSpaces) {
  EXPECT_EQ(icc_.GetProfileColorSpace(lab_), kLab);
  EXPECT_EQ(icc_.GetProfileColorSpace(Noise(500)), kUnknown);
  const auto stream = NewMemoryStream(cmyk_.data(), static_cast<int32_t>(cmyk_.size()), false);
  EXPECT_EQ(static_cast<int>(icc_.GetProfileColorSpaceFromStream(stream.get())), 10);
  EXPECT_EQ(icc_.GetProfileColorSpaceFromStream(nullptr), kUnknown);
}

TEST_F(Icc, ChecksComponentCountsAndTheDestination) {
  const std::tuple<const Bytes&, int32_t, bool> cases[] = {
      {gray_, 1, true},  {gray_, 2, true}, {gray_, 3, false}, {rgb_, 0, false}, {rgb_, 15, true},
      {rgb_, 16, false}, {lab_, 2, false}, {lab_, 3, true},   {xyz_, 4, false},
  };
  for (const auto& [profile, components, allowed] : cases) {
    EXPECT_EQ(icc_.CreateSrgbTransform(profile, components, 0, 0) != nullptr, allowed)
        << components;
  }
  EXPECT_FALSE(icc_.CreateProfileTransform(rgb_, 3, rgb_, 0, 0, 0));

  // The temporary transform lives until the end of the full expression, long enough for Color to
  // use the pointer from get().
  auto in_order = Color(icc_.CreateProfileTransform(rgb_, 3, cmyk_, 0, 0, 0).get(), {1, 0.5f, 0});
  std::ranges::reverse(in_order);
  EXPECT_EQ(
      Color(
          icc_.CreateProfileTransform(rgb_, 3, cmyk_, 0, kIccSwapChannels, kIccSwapChannels).get(),
          {0, 0.5f, 1}),
      in_order);
}

TEST_F(Icc, TransformsSingleColorsInEverySampleType) {
  const auto close_to = [](std::vector<float> expected, float error = 0.02f) {
    return Pointwise(FloatNear(error), expected);
  };
  const KW_OwnedIccTransform plain = icc_.CreateSrgbTransform(rgb_, 3, 0, 0);
  EXPECT_THAT(Color(plain.get(), {1.5f, -0.2f, 0.2f}), ElementsAre(1, 0, 0.2f));
  // NaN comes out as 1, and the two components left out of the source count as 0.
  EXPECT_THAT(Color(plain.get(), {NAN}), ElementsAre(1, 0, 0));

  const std::vector<float> red = {1, 0, 0}, red_lab = {54.29f, 80.81f, 69.89f};
  // The full range of a 16-bit XYZ value is just short of 2.
  const std::vector<float> red_xyz = {0.4361f / 2, 0.2225f / 2, 0.0139f / 2};
  EXPECT_THAT(Color(icc_.CreateSrgbTransform(lab_, 3, 0, 0).get(), red_lab), close_to(red));
  EXPECT_THAT(Color(Cached(Data(lab_), Srgb()), red_lab), close_to(red));
  EXPECT_THAT(Color(Cached(Data(xyz_), Srgb(kIccSwapChannels)), red_xyz), close_to(red));
  EXPECT_THAT(Color(Cached(Srgb(kIccSwapChannels), Data(lab_)), red), close_to(red_lab, 0.5f));
  // Red is last here but first in the line above: the built-in sRGB source takes blue first unless
  // kIccSwapChannels is set.
  EXPECT_THAT(Color(Cached(Srgb(), Data(xyz_)), {0, 0, 1}), close_to(red_xyz));
  // Gamma 2 in and gamma 1 out: 0.5 squared is 0.25.
  EXPECT_THAT(Color(Cached(Gray(2), Gray(1)), {0.5f}), close_to({0.25f}));
}

TEST_F(Icc, CachesTransformsByTheirArguments) {
  const KW_IccTransform* first = Cached(Data(rgb_), Gray(2.2));
  ASSERT_TRUE(first);
  EXPECT_NE(Cached(Data(rgb_), Gray(1.8)), first);
  EXPECT_NE(Cached(Data(lab_), Gray(2.2)), first);
  EXPECT_NE(Cached(Data(rgb_), Gray(2.2), /*proof_intent=*/1), first);

  // An equal profile at another address must find the same entry, so the content is what counts.
  // The copy is made before the probe so that its own allocation is not among the requests.
  const Bytes same_profile = rgb_;
  AllocationProbe probe;
  EXPECT_EQ(Cached(Data(same_profile), Gray(2.2)), first);
  EXPECT_EQ(probe.Requests(), 0u);
}

TEST_F(Icc, RefusalsAreNullAlsoFromTheCache) {
  Bytes without_tags = rgb_;
  // The tag count follows the 128-byte header; zero leaves an intact header with nothing to
  // convert by.
  std::fill_n(&without_tags[128], 4, 0);
  const Bytes garbage = Noise(200);
  // The second round repeats the same arguments, which the cache may have met by then.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(Cached(Data(without_tags), Srgb()));
    EXPECT_FALSE(Cached(Data(garbage), Srgb()));
    EXPECT_FALSE(Cached(Srgb(), {}));
    EXPECT_FALSE(Cached(Srgb(), {kCmyk, Kind::kBuiltIn}));
  }
}

}  // namespace
}  // namespace test
