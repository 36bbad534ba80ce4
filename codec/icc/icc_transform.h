#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/object.h"

// A colour transform. Null means no colour management wherever one is taken.
struct KW_IccTransform : CKW_Object {
  virtual ~KW_IccTransform() = default;

  int32_t source_components = 0;
  int32_t dest_components = 0;
  // In bytes. Samples are bytes, except in Lab (doubles), XYZ and Yxy (16 bits).
  int32_t source_pixel_size = 0;
  int32_t dest_pixel_size = 0;

 protected:
  KW_IccTransform() = default;
};
using KW_OwnedIccTransform = std::unique_ptr<KW_IccTransform>;

enum class KW_IccColorSpace : int32_t {
  kUnknown = 0,
  kXyz = 1,
  kLab = 2,
  kLuv = 3,
  kYCbCr = 4,
  kYxy = 5,
  kHsv = 6,
  kHls = 7,
  kGray = 8,
  kRgb = 9,
  kCmyk = 10,
  kCmy = 11,
};

// The bit of a format word that reverses the order of the channels.
inline constexpr uint32_t kIccSwapChannels = 1u << 10;
// The ICC rendering intent 0.
inline constexpr int32_t kIccIntentPerceptual = 0;

// The operations that need no cache, for codecs that have no ICC module at hand. They are
// described at their namesakes in ICodec_IccModule.

KW_IccColorSpace KW_GetProfileColorSpace(std::span<const uint8_t> profile);
KW_OwnedIccTransform KW_CreateSrgbTransform(std::span<const uint8_t> profile, int32_t components,
                                            int32_t intent, uint32_t source_format);
KW_OwnedIccTransform KW_CreateProfileTransform(std::span<const uint8_t> source_profile,
                                               int32_t components,
                                               std::span<const uint8_t> dest_profile,
                                               int32_t intent, uint32_t source_format,
                                               uint32_t dest_format);
void KW_TransformColor(const KW_IccTransform* transform, std::span<const float> source,
                       std::span<float> dest);
void KW_TransformScanline(const KW_IccTransform* transform, uint8_t* dest, const uint8_t* source,
                          int32_t pixels);

// From CIELAB under D50, as three doubles a pixel, to sRGB bytes in B, G, R order.
KW_OwnedIccTransform KW_CreateLabToSrgbTransform();
