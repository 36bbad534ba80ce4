#pragma once

#include <cstddef>
#include <cstdint>

// Format flags times 256 plus bits per pixel. RGB pixels are stored blue, green, red; CMYK pixels
// cyan, magenta, yellow, black; 1-bit pixels most significant bit first.
enum class KW_BitmapFormatCode : int32_t {
  kInvalid = 0,
  kIndexed1 = 0x001,
  kIndexed8 = 0x008,  // Gray levels when there is no palette.
  kRgb24 = 0x018,
  kRgb32 = 0x020,  // The fourth byte is not alpha.
  kMask1 = 0x101,
  kMask8 = 0x108,
  kIndexed8Alpha = 0x208,
  kRgb24Alpha = 0x218,
  kArgb32 = 0x220,  // The only format whose alpha is inside the pixel and not in a plane.
  kCmykIndexed1 = 0x401,
  kCmykIndexed8 = 0x408,
  kCmyk32 = 0x420,
  kCmykIndexed8Alpha = 0x608,
  kCmyk32Alpha = 0x620,
};

inline constexpr int32_t kFormatBppBits = 0x0FF;
inline constexpr int32_t kFormatMaskFlag = 0x100;
inline constexpr int32_t kFormatAlphaFlag = 0x200;
inline constexpr int32_t kFormatCmykFlag = 0x400;

constexpr int32_t BitsPerPixel(KW_BitmapFormatCode format) {
  return static_cast<int32_t>(format) & kFormatBppBits;
}

// 0 for the 1-bit formats.
constexpr int32_t BytesPerPixel(KW_BitmapFormatCode format) { return BitsPerPixel(format) / 8; }

constexpr bool IsMaskFormat(KW_BitmapFormatCode format) {
  return (static_cast<int32_t>(format) & kFormatMaskFlag) != 0;
}

constexpr bool IsAlphaFormat(KW_BitmapFormatCode format) {
  return (static_cast<int32_t>(format) & kFormatAlphaFlag) != 0;
}

constexpr bool IsCmykFormat(KW_BitmapFormatCode format) {
  return (static_cast<int32_t>(format) & kFormatCmykFlag) != 0;
}

// Whether the format keeps its alpha in a separate 8-bit mask.
constexpr bool HasAlphaPlane(KW_BitmapFormatCode format) {
  return IsAlphaFormat(format) && format != KW_BitmapFormatCode::kArgb32;
}

// Whether a pixel is a palette index (a gray level under the default palette).
constexpr bool IsIndexedFormat(KW_BitmapFormatCode format) {
  return BitsPerPixel(format) > 0 && BitsPerPixel(format) <= 8 && !IsMaskFormat(format);
}

// The format with the alpha and CMYK flags of `format` and another depth.
constexpr KW_BitmapFormatCode WithBitsPerPixel(KW_BitmapFormatCode format, int32_t bpp) {
  const int32_t flags = static_cast<int32_t>(format) & (kFormatAlphaFlag | kFormatCmykFlag);
  return static_cast<KW_BitmapFormatCode>(flags | bpp);
}

constexpr bool IsKnownFormat(KW_BitmapFormatCode format) {
  using enum KW_BitmapFormatCode;
  switch (format) {
    case kIndexed1:
    case kIndexed8:
    case kRgb24:
    case kRgb32:
    case kMask1:
    case kMask8:
    case kIndexed8Alpha:
    case kRgb24Alpha:
    case kArgb32:
    case kCmykIndexed1:
    case kCmykIndexed8:
    case kCmyk32:
    case kCmykIndexed8Alpha:
    case kCmyk32Alpha:
      return true;
    case kInvalid:
      break;
  }
  return false;
}

// The size of a kArgb32 pixel, and the place of its alpha. kRgb32 has its unused byte there.
inline constexpr int kArgbBytes = 4;
inline constexpr int kArgbAlphaOffset = 3;

// The most bits that one row may hold.
inline constexpr int32_t kMaxRowBits = 0x7FFFFFE0;

// The bytes that `width` pixels occupy, without padding.
constexpr size_t RowBytes(int32_t width, int32_t bpp) {
  return static_cast<size_t>((int64_t{width} * bpp + 7) / 8);
}

// The same padded to whole 32-bit words. The row must not exceed kMaxRowBits.
constexpr int32_t DefaultPitch(int32_t width, int32_t bpp) {
  return static_cast<int32_t>((int64_t{width} * bpp + 31) / 32 * 4);
}

// Pixel `x` of a 1-bit row.
constexpr bool GetBit(const uint8_t* row, int32_t x) {
  return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
}

constexpr void SetBit(uint8_t* row, int32_t x, bool value) {
  const int bit = 0x80 >> (x & 7);
  row[x >> 3] = static_cast<uint8_t>(value ? row[x >> 3] | bit : row[x >> 3] & ~bit);
}
