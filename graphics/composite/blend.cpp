#include "graphics/composite/blend.h"

#include "graphics/bitmap/color.h"

namespace {

constexpr int32_t RoundedSquareRoot(int32_t value) {
  int32_t root = 0;
  while (root * root + root < value) ++root;
  return root;
}

constexpr std::array<uint8_t, 256> MakeSoftLightTable() {
  std::array<uint8_t, 256> table{};
  for (int32_t i = 0; i < 256; ++i) {
    // D(x) is ((16x - 12)x + 4)x up to a quarter, and the square root above.
    const int32_t polynomial = ((16 * i - 12 * 255) * i + 4 * 255 * 255) * i / (255 * 255);
    table[i] = static_cast<uint8_t>(i < 64 ? polynomial : RoundedSquareRoot(255 * i));
  }
  // Two entries are one step off that rule, and results are defined by them.
  table[16] = 53;
  table[49] = 112;
  return table;
}

int32_t Luminosity(RgbTriple color) { return Luminance(color.red, color.green, color.blue); }

int32_t Lowest(RgbTriple color) { return std::min({color.red, color.green, color.blue}); }

int32_t Highest(RgbTriple color) { return std::max({color.red, color.green, color.blue}); }

template <class Function>
RgbTriple MapChannels(RgbTriple color, Function map) {
  return {map(color.red), map(color.green), map(color.blue)};
}

RgbTriple BlendTriples(KW_BlendType type, RgbTriple source, RgbTriple backdrop) {
  switch (type) {
    case KW_BlendType::kHue:
      return KW_SetLuminosity(Luminosity(backdrop),
                              KW_SetSaturation(source, KW_Saturation(backdrop)));
    case KW_BlendType::kSaturation:
      return KW_SetLuminosity(Luminosity(backdrop),
                              KW_SetSaturation(backdrop, KW_Saturation(source)));
    case KW_BlendType::kColor:
      return KW_SetLuminosity(Luminosity(backdrop), source);
    case KW_BlendType::kLuminosity:
      return KW_SetLuminosity(Luminosity(source), backdrop);
    default:
      return source;
  }
}

}  // namespace

constinit const std::array<uint8_t, 256> KW_SoftLightTable = MakeSoftLightTable();

RgbTriple KW_ClipColor(RgbTriple color) {
  const int32_t lum = Luminosity(color);
  const int32_t lowest = Lowest(color);
  const int32_t highest = Highest(color);
  // Only a gray outside the range has no distance from its luminosity to scale.
  if (lowest < 0 && lum != lowest) {
    color = MapChannels(color, [=](int32_t c) { return lum + (c - lum) * lum / (lum - lowest); });
  }
  if (highest > 255 && lum != highest) {
    color = MapChannels(color,
                        [=](int32_t c) { return lum + (c - lum) * (255 - lum) / (highest - lum); });
  }
  return color;
}

RgbTriple KW_SetLuminosity(int32_t luminosity, RgbTriple color) {
  const int32_t shift = luminosity - Luminosity(color);
  return KW_ClipColor(MapChannels(color, [=](int32_t c) { return c + shift; }));
}

int32_t KW_Saturation(RgbTriple color) { return Highest(color) - Lowest(color); }

RgbTriple KW_SetSaturation(RgbTriple color, int32_t saturation) {
  const int32_t lowest = Lowest(color);
  const int32_t range = KW_Saturation(color);
  if (range == 0) return {0, 0, 0};
  return MapChannels(color, [=](int32_t c) { return (c - lowest) * saturation / range; });
}

std::array<int32_t, 3> KW_BlendNonSeparable(KW_BlendType type, const uint8_t* source,
                                            const uint8_t* backdrop) {
  const auto read = [](const uint8_t* bgr) { return RgbTriple{bgr[2], bgr[1], bgr[0]}; };
  const RgbTriple result = BlendTriples(type, read(source), read(backdrop));
  return {result.blue, result.green, result.red};
}

std::array<int32_t, 4> KW_BlendNonSeparableCmyk(KW_BlendType type, const uint8_t* source,
                                                const uint8_t* backdrop) {
  const auto read = [](const uint8_t* cmy) {
    return RgbTriple{255 - cmy[0], 255 - cmy[1], 255 - cmy[2]};
  };
  const RgbTriple result = BlendTriples(type, read(source), read(backdrop));
  const bool keeps_backdrop_black = type >= KW_BlendType::kHue && type <= KW_BlendType::kColor;
  return {255 - result.red, 255 - result.green, 255 - result.blue,
          keeps_backdrop_black ? backdrop[3] : source[3]};
}
