/*
 * Treats the input as a colour profile and converts one colour through three transforms: to sRGB,
 * from the profile to the built-in RGB space, and back the other way.
 */
#include <array>

#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  ICodec_IccModule& icc = *harness.modules->icc_module();
  const fuzz::Bytes profile(data, size);
  // Two of the values lie outside 0 to 1, and the eleven that are not listed are zero.
  const std::array<float, 15> color = {0.2f, 0.9f, -1, 2};
  std::array<float, 4> result;
  if (icc.GetProfileColorSpace(profile) == KW_IccColorSpace::kUnknown) return 0;
  // The input size picks the arguments: a size of 13 gives 4 and 1.
  icc.TransformColor(icc.CreateSrgbTransform(profile, 1 + size % 5, size % 4, 0).get(), color,
                     result);

  // Precalculating a table for each input would leave little time for anything else.
  constexpr uint32_t kNoOptimization = 0x0100;
  const KW_IccProfileSpec given = {.kind = KW_IccProfileSpec::Kind::kData, .data = profile};
  const KW_IccProfileSpec srgb = {KW_IccColorSpace::kRgb, KW_IccProfileSpec::Kind::kBuiltIn};
  icc.TransformColor(icc.CreateColorTransform(given, srgb, nullptr, 0, kNoOptimization, 0, 0),
                     color, result);
  icc.TransformColor(icc.CreateColorTransform(srgb, given, nullptr, 0, kNoOptimization, 0, 0),
                     color, result);
  return 0;
}
