#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace codec {

// The bytes of a row whose bit count is the product of `factors`, padded to a multiple of
// `alignment` bytes. Empty when a factor is negative or the result does not fit an int32.
constexpr std::optional<int32_t> RowBytes(std::initializer_list<int32_t> factors,
                                          int32_t alignment = 1) {
  int64_t bits = 1;
  for (const int32_t factor : factors) {
    if (factor < 0 || __builtin_mul_overflow(bits, factor, &bits)) return std::nullopt;
  }
  const int64_t unit = int64_t{alignment} * 8;
  const int64_t bytes = (bits / unit + (bits % unit != 0)) * alignment;
  if (bytes > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(bytes);
}

// The row alignment of device-independent bitmaps.
inline constexpr int32_t kWordAligned = 4;

}  // namespace codec
