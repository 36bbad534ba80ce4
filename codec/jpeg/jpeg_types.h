#pragma once

#include <cstdint>

// The facts of a JPEG header.
struct KW_JpegImageInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t components = 0;
  int32_t bits_per_component = 0;
  // Whether the file's colour space is YCbCr or YCCK.
  bool color_transform = false;
};

enum class KW_JpegHeaderStatus : int32_t { kDone = 0, kError = 1, kNeedMoreData = 2 };

inline constexpr int32_t kDefaultJpegQuality = 75;
