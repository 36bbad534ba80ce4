#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/bitmap/blend_type.h"

// The blend functions of ISO 32000-1, 11.3.5, in truncating integer arithmetic on 0 to 255.

// 255 * D(i / 255), D being the function of the soft-light mode.
extern const std::array<uint8_t, 256> KW_SoftLightTable;

// A separable mode on one channel. Inline, so that a constant type leaves only its own formula.
inline int32_t KW_BlendChannel(KW_BlendType type, int32_t backdrop, int32_t source) {
  const auto screen = [](int32_t b, int32_t s) { return b + s - b * s / 255; };
  const auto hard_light = [&](int32_t b, int32_t s) {
    return s < 128 ? b * s * 2 / 255 : screen(b, 2 * s - 255);
  };
  switch (type) {
    case KW_BlendType::kMultiply:
      return backdrop * source / 255;
    case KW_BlendType::kScreen:
      return screen(backdrop, source);
    case KW_BlendType::kOverlay:
      return hard_light(source, backdrop);
    case KW_BlendType::kDarken:
      return std::min(backdrop, source);
    case KW_BlendType::kLighten:
      return std::max(backdrop, source);
    case KW_BlendType::kColorDodge:
      return source == 255 ? 255 : std::min(backdrop * 255 / (255 - source), 255);
    case KW_BlendType::kColorBurn:
      return source == 0 ? 0 : 255 - std::min((255 - backdrop) * 255 / source, 255);
    case KW_BlendType::kHardLight:
      return hard_light(backdrop, source);
    case KW_BlendType::kSoftLight:
      return source < 128
                 ? backdrop - (255 - 2 * source) * (255 - backdrop) * backdrop / (255 * 255)
                 : backdrop + (KW_SoftLightTable[backdrop] - backdrop) * (2 * source - 255) / 255;
    case KW_BlendType::kDifference:
      return backdrop < source ? source - backdrop : backdrop - source;
    case KW_BlendType::kExclusion:
      return backdrop + source - backdrop * source * 2 / 255;
    default:
      return source;
  }
}

// A colour whose channels may leave 0 to 255 between the steps of a non-separable mode.
struct RgbTriple {
  int32_t red;
  int32_t green;
  int32_t blue;

  bool operator==(const RgbTriple&) const = default;
};

RgbTriple KW_ClipColor(RgbTriple color);
RgbTriple KW_SetLuminosity(int32_t luminosity, RgbTriple color);
int32_t KW_Saturation(RgbTriple color);
RgbTriple KW_SetSaturation(RgbTriple color, int32_t saturation);

// A non-separable mode on pixels of blue, green, red; the result is in the same order.
std::array<int32_t, 3> KW_BlendNonSeparable(KW_BlendType type, const uint8_t* source,
                                            const uint8_t* backdrop);
// The same on cyan, magenta, yellow, black. Black is not blended but goes with the luminosity.
std::array<int32_t, 4> KW_BlendNonSeparableCmyk(KW_BlendType type, const uint8_t* source,
                                                const uint8_t* backdrop);
