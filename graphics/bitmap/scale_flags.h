#pragma once

#include <cstdint>

// How a bitmap is scaled. Except on the quick path, shrinking always averages areas. With no flag,
// enlarging is bilinear up to about eight times the pixels, and takes the nearest pixel beyond.
inline constexpr uint32_t KW_ScaleQuick = 0x04;     // Nearest pixel, no filtering at all.
inline constexpr uint32_t KW_ScaleBilinear = 0x20;  // Two taps when enlarging.
inline constexpr uint32_t KW_ScaleBicubic = 0x80;   // Four taps when enlarging.
