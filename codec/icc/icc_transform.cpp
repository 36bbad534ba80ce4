/*
 * Builds Little CMS transforms from raw ICC profile bytes and runs single colours or pixel runs
 * through them. Each creating function makes a context of its own, opens its profiles in it, works
 * out the format words and hands all of it to MakeTransform, which moves the context into the
 * finished transform. The format words stay with the transform, so KW_TransformColor reads the
 * sample type and channel order back from it. Failed creation gives null, and conversion without a
 * transform does nothing.
 */
#include "codec/icc/icc_transform.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "codec/icc/lcms.h"

namespace lcms = codec::lcms;

// Callers' format words are masked with kIccSwapChannels and merged straight into lcms format
// words, so both must use the same bit.
static_assert(kIccSwapChannels == DOSWAP_SH(1));

namespace {

constexpr int32_t kRgbComponents = 3;
constexpr int32_t kCmykComponents = 4;

constexpr std::pair<cmsColorSpaceSignature, KW_IccColorSpace> kColorSpaces[] = {
    {cmsSigXYZData, KW_IccColorSpace::kXyz}, {cmsSigLabData, KW_IccColorSpace::kLab},
    {cmsSigLuvData, KW_IccColorSpace::kLuv}, {cmsSigYCbCrData, KW_IccColorSpace::kYCbCr},
    {cmsSigYxyData, KW_IccColorSpace::kYxy}, {cmsSigHsvData, KW_IccColorSpace::kHsv},
    {cmsSigHlsData, KW_IccColorSpace::kHls}, {cmsSigGrayData, KW_IccColorSpace::kGray},
    {cmsSigRgbData, KW_IccColorSpace::kRgb}, {cmsSigCmykData, KW_IccColorSpace::kCmyk},
    {cmsSigCmyData, KW_IccColorSpace::kCmy},
};

bool IsSourceCountAllowed(cmsColorSpaceSignature space, int32_t components) {
  // The channel field of an lcms format word has four bits, so a count of 16, which is
  // cmsMAXCHANNELS, would read back as 0.
  if (components < 1 || components >= cmsMAXCHANNELS) return false;
  switch (space) {
    case cmsSigCmykData:
    case cmsSigRgbData:
      return true;
    case cmsSigGrayData:
      return components <= 2;
    case cmsSigLabData:
      return components >= 3;
    default:
      return components == 3;
  }
}

std::optional<uint32_t> SourceFormat(const lcms::Profile& profile, int32_t components,
                                     uint32_t format_word) {
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile.get());
  if (!IsSourceCountAllowed(space, components)) return std::nullopt;
  const uint32_t channels = CHANNELS_SH(static_cast<uint32_t>(components));
  // A float format with a byte count of 0 means doubles, since 8 does not fit the three bits of
  // that field.
  if (space == cmsSigLabData) return FLOAT_SH(1) | COLORSPACE_SH(PT_Lab) | channels;
  const uint32_t swap = space == cmsSigRgbData ? format_word & kIccSwapChannels : 0;
  return channels | BYTES_SH(1) | swap;
}

// Finishes a transform that has `context` to itself. Either profile may be null.
KW_OwnedIccTransform MakeTransform(lcms::Context& context, const lcms::Profile& source,
                                   std::optional<uint32_t> source_format, const lcms::Profile& dest,
                                   uint32_t dest_format, int32_t intent) {
  if (!source || !source_format || !dest) return nullptr;
  lcms::Transform transform(cmsCreateTransformTHR(context.get(), source.get(), *source_format,
                                                  dest.get(), dest_format, intent, 0));
  // On success the context moves into the wrapper, and the callers' profiles close afterwards,
  // while it is still alive there.
  return lcms::WrapTransform(std::move(transform), &context);
}

// One pixel in any of the sample types that our formats use.
union Pixel {
  std::array<double, cmsMAXCHANNELS> reals;
  std::array<uint16_t, cmsMAXCHANNELS> words;
  std::array<uint8_t, cmsMAXCHANNELS> bytes;
};

template <class Sample>
std::array<Sample, cmsMAXCHANNELS> ToSamples(std::span<const float> values) {
  // Channels without a value stay 0. `values` must not be longer than the array, which PackPixel
  // ensures by cutting it to the format's channel count.
  std::array<Sample, cmsMAXCHANNELS> samples{};
  std::ranges::transform(values, samples.begin(), [](float value) -> Sample {
    if constexpr (std::is_floating_point_v<Sample>) {
      return value;
    } else {
      constexpr Sample kFull = std::numeric_limits<Sample>::max();
      if (value < 0) return 0;
      // The product is truncated: 0.5 becomes 127 as a byte and 32767 as a word. A NaN fails both
      // comparisons and ends up as kFull.
      return value <= 1 ? static_cast<Sample>(value * kFull) : kFull;
    }
  });
  return samples;
}

Pixel PackPixel(uint32_t format, std::span<const float> values) {
  values = values.first(std::min<size_t>(values.size(), T_CHANNELS(format)));
  if (T_FLOAT(format)) return {.reals = ToSamples<double>(values)};
  if (T_BYTES(format) == 2) return {.words = ToSamples<uint16_t>(values)};
  return {.bytes = ToSamples<uint8_t>(values)};
}

// Reads the union member that the format names. Integers are scaled back to 0 to 1, so a byte of
// 51 gives 0.2, while doubles pass unscaled.
float UnpackSample(uint32_t format, const Pixel& pixel, size_t index) {
  if (T_FLOAT(format)) return static_cast<float>(pixel.reals[index]);
  if (T_BYTES(format) == 2) return pixel.words[index] / 65535.0f;
  return pixel.bytes[index] / 255.0f;
}

}  // namespace

KW_IccColorSpace KW_GetProfileColorSpace(std::span<const uint8_t> profile) {
  const lcms::Context context = lcms::NewContext();
  const lcms::Profile opened = lcms::OpenProfile(context, profile);
  if (!opened) return KW_IccColorSpace::kUnknown;
  for (const auto& [signature, space] : kColorSpaces) {
    if (signature == cmsGetColorSpace(opened.get())) return space;
  }
  return KW_IccColorSpace::kUnknown;
}

KW_OwnedIccTransform KW_CreateSrgbTransform(std::span<const uint8_t> profile, int32_t components,
                                            int32_t intent, uint32_t source_format) {
  lcms::Context context = lcms::NewContext();
  const lcms::Profile source = lcms::OpenProfile(context, profile);
  // SourceFormat asks the profile for its colour space, so a null one must leave here.
  // MakeTransform checks the sRGB profile.
  if (!source) return nullptr;
  const lcms::Profile srgb(cmsCreate_sRGBProfileTHR(context.get()));
  return MakeTransform(context, source, SourceFormat(source, components, source_format), srgb,
                       TYPE_BGR_8, intent);
}

KW_OwnedIccTransform KW_CreateProfileTransform(std::span<const uint8_t> source_profile,
                                               int32_t components,
                                               std::span<const uint8_t> dest_profile,
                                               int32_t intent, uint32_t source_format,
                                               uint32_t dest_format) {
  lcms::Context context = lcms::NewContext();
  const lcms::Profile source = lcms::OpenProfile(context, source_profile);
  const lcms::Profile dest = lcms::OpenProfile(context, dest_profile);
  if (!source || !dest || cmsGetColorSpace(dest.get()) != cmsSigCmykData) return nullptr;
  // Only the swap bit is taken from `dest_format`, so its other bits cannot alter the sample size
  // or the channel count.
  return MakeTransform(context, source, SourceFormat(source, components, source_format), dest,
                       TYPE_CMYK_8 | (dest_format & kIccSwapChannels), intent);
}

KW_OwnedIccTransform KW_CreateLabToSrgbTransform() {
  lcms::Context context = lcms::NewContext();
  // A null context would make lcms fall back on its global one, and there is no OpenProfile call
  // here to refuse it.
  if (!context) return nullptr;
  const lcms::Profile lab(cmsCreateLab4ProfileTHR(context.get(), nullptr));
  const lcms::Profile srgb(cmsCreate_sRGBProfileTHR(context.get()));
  return MakeTransform(context, lab, TYPE_Lab_DBL, srgb, TYPE_BGR_8, kIccIntentPerceptual);
}

void KW_TransformColor(const KW_IccTransform* transform, std::span<const float> source,
                       std::span<float> dest) {
  if (!transform) return;
  const Pixel input = PackPixel(cmsGetTransformInputFormat(lcms::HandleOf(*transform)), source);
  Pixel output{};
  cmsDoTransform(lcms::HandleOf(*transform), &input, &output, 1);

  const uint32_t format = cmsGetTransformOutputFormat(lcms::HandleOf(*transform));
  const size_t count = T_CHANNELS(format);
  // The conversion went into a local pixel, so a refused count or a short `dest` leaves `dest`
  // untouched.
  if ((count != 1 && count != kRgbComponents && count != kCmykComponents) || dest.size() < count) {
    return;
  }
  // Undoes the B, G, R order: dest[0] comes from sample 2, dest[1] from 1 and dest[2] from 0.
  // Four-channel results keep the transform's order.
  const bool is_bgr = count == kRgbComponents && T_DOSWAP(format);
  for (size_t i = 0; i < count; ++i) {
    dest[i] = UnpackSample(format, output, is_bgr ? count - 1 - i : i);
  }
}

void KW_TransformScanline(const KW_IccTransform* transform, uint8_t* dest, const uint8_t* source,
                          int32_t pixels) {
  // A negative count would turn into a huge unsigned one. The buffers must hold `pixels` times the
  // transform's source_pixel_size and dest_pixel_size.
  if (transform && pixels > 0) cmsDoTransform(lcms::HandleOf(*transform), source, dest, pixels);
}
