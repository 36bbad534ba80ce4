#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/icc/icc_transform.h"
#include "core/object.h"

class IKW_FileRead;

// Names one profile of a cached transform.
struct KW_IccProfileSpec {
  enum class Kind : int32_t { kNone = 0, kData = 1, kBuiltIn = 2 };

  // Which built-in profile is meant: kGray or kRgb (sRGB).
  KW_IccColorSpace family = KW_IccColorSpace::kUnknown;
  Kind kind = Kind::kNone;
  // With kIccSwapChannels, RGB pixels are R, G, B instead of B, G, R, and CMYK pixels K, Y, M, C.
  uint32_t format = 0;
  std::span<const uint8_t> data = {};
  // The tone curve of the built-in gray profile.
  double gamma = 1.0;
};

// Converts colours between ICC profiles. Every failure is a null result.
class ICodec_IccModule : public CKW_Object {
 public:
  virtual ~ICodec_IccModule() = default;

  virtual KW_IccColorSpace GetProfileColorSpaceFromStream(IKW_FileRead* stream) = 0;
  virtual KW_IccColorSpace GetProfileColorSpace(std::span<const uint8_t> profile) = 0;

  // A transform that the module owns and keeps: equal arguments give the same one. The pixel
  // layouts follow from the profiles' colour spaces. With a usable `proof` it is a proofing
  // transform and takes `proof_flags` in place of `flags`.
  virtual KW_IccTransform* CreateColorTransform(const KW_IccProfileSpec& source,
                                                const KW_IccProfileSpec& dest,
                                                const KW_IccProfileSpec* proof, int32_t intent,
                                                uint32_t flags, int32_t proof_intent,
                                                uint32_t proof_flags) = 0;
  // From `components` bytes a pixel (doubles for Lab) to sRGB bytes in B, G, R order. An RGB source
  // is R, G, B, or B, G, R when `source_format` has kIccSwapChannels.
  virtual KW_OwnedIccTransform CreateSrgbTransform(std::span<const uint8_t> profile,
                                                   int32_t components, int32_t intent,
                                                   uint32_t source_format) = 0;
  // The same to the four bytes of a CMYK profile.
  virtual KW_OwnedIccTransform CreateProfileTransform(std::span<const uint8_t> source_profile,
                                                      int32_t components,
                                                      std::span<const uint8_t> dest_profile,
                                                      int32_t intent, uint32_t source_format,
                                                      uint32_t dest_format) = 0;
  virtual void DestroyColorTransform(KW_OwnedIccTransform transform) = 0;

  // Converts one colour whose values run from 0 to 1 (Lab in its own units). An RGB result is in
  // R, G, B order. Only results of 1, 3 or 4 components are written.
  virtual void TransformColor(const KW_IccTransform* transform, std::span<const float> source,
                              std::span<float> dest) = 0;
  // Converts a run of pixels in the layouts that the transform was created for.
  virtual void TransformScanline(const KW_IccTransform* transform, uint8_t* dest,
                                 const uint8_t* source, int32_t pixels) = 0;
};

std::unique_ptr<ICodec_IccModule> NewIccModule();
