#pragma once

#include <cstdint>

namespace summary {

// 0x00BBGGRR, as Windows has it.
using Color = uint32_t;

inline constexpr Color kBlack = 0;

// Between a Color and the editor's 0xRRGGBB. Drops the top byte.
constexpr uint32_t SwapRedAndBlue(uint32_t value) {
  return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

}  // namespace summary
