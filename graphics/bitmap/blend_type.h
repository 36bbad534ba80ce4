#pragma once

#include <cstdint>

// The blend modes of ISO 32000-1, 11.3.5. Any other value blends to the source colour.
enum class KW_BlendType : int32_t {
  kNormal = 0,
  kMultiply,
  kScreen,
  kOverlay,
  kDarken,
  kLighten,
  kColorDodge,
  kColorBurn,
  kHardLight,
  kSoftLight,
  kDifference,
  kExclusion,
  kHue = 21,
  kSaturation,
  kColor,
  kLuminosity,
};

// A non-separable mode works on whole colours, a separable one on each channel by itself.
constexpr bool IsNonSeparable(KW_BlendType type) { return type >= KW_BlendType::kHue; }
