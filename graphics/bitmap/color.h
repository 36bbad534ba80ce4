#pragma once

#include <array>
#include <cstdint>

using KW_ArgbColor = uint32_t;  // 0xAARRGGBB
using KW_CmykColor = uint32_t;  // 0xCCMMYYKK

inline constexpr KW_ArgbColor kOpaqueBlack = 0xFF000000;
inline constexpr KW_ArgbColor kOpaqueWhite = 0xFFFFFFFF;

constexpr KW_ArgbColor MakeArgb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

constexpr uint8_t AlphaOf(KW_ArgbColor color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(KW_ArgbColor color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(KW_ArgbColor color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(KW_ArgbColor color) { return static_cast<uint8_t>(color); }

struct ArgbChannels {
  int32_t alpha;
  int32_t red;
  int32_t green;
  int32_t blue;
};

constexpr ArgbChannels KW_ArgbDecode(KW_ArgbColor color) {
  return {AlphaOf(color), RedOf(color), GreenOf(color), BlueOf(color)};
}

constexpr int Luminance(int red, int green, int blue) {
  return (30 * red + 59 * green + 11 * blue) / 100;
}

// A colour as a pixel stores it: blue, green, red, alpha, or cyan, magenta, yellow, black.
using PixelBytes = std::array<uint8_t, 4>;

constexpr PixelBytes ToPixelBytes(uint32_t color, bool cmyk) {
  if (cmyk) return {AlphaOf(color), RedOf(color), GreenOf(color), BlueOf(color)};
  return {BlueOf(color), GreenOf(color), RedOf(color), AlphaOf(color)};
}

constexpr uint32_t FromPixelBytes(const PixelBytes& pixel, bool cmyk) {
  if (cmyk) return MakeArgb(pixel[0], pixel[1], pixel[2], pixel[3]);
  return MakeArgb(pixel[3], pixel[2], pixel[1], pixel[0]);
}

// An alpha flag word travels with every colour argument. With bits 8 to 15 clear the colour is a
// KW_ArgbColor and carries its own alpha; otherwise it is a KW_CmykColor and the word carries it.
inline constexpr int32_t kCmykColorFlag = 0x100;

constexpr bool IsCmykAlphaFlag(int32_t alpha_flag) { return (alpha_flag & 0xFF00) != 0; }

enum class KW_ColorChannel : int32_t {
  kRed = 1,
  kGreen,
  kBlue,
  kCyan,
  kMagenta,
  kYellow,
  kBlack,
  kAlpha,
};
