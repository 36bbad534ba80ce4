#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

// The largest block, string or stream, on 32-bit and 64-bit builds alike.
inline constexpr int32_t kMaxSize = 0x7FFFFFFF;

template <std::integral T>
constexpr bool IsValidSize(T value) {
  return std::cmp_greater_equal(value, 0) && std::cmp_less_equal(value, kMaxSize);
}

// The product of sizes; nothing when a factor or the result is negative or above kMaxSize.
// The result always fits an int32_t, which CheckedProduct<int32_t>(...) returns.
template <std::integral Result = size_t, std::integral... Factors>
constexpr std::optional<Result> CheckedProduct(Factors... factors) {
  if (!(IsValidSize(factors) && ...)) return std::nullopt;
  if (((factors == 0) || ...)) return Result{0};
  uint64_t product = 1;
  if (!(IsValidSize(product *= static_cast<uint64_t>(factors)) && ...)) return std::nullopt;
  return static_cast<Result>(product);
}

// The sum of sizes, under the same rules.
template <std::integral Result = size_t, std::integral... Terms>
constexpr std::optional<Result> CheckedSum(Terms... terms) {
  if (!(IsValidSize(terms) && ...)) return std::nullopt;
  const uint64_t sum = (static_cast<uint64_t>(terms) + ...);
  if (!IsValidSize(sum)) return std::nullopt;
  return static_cast<Result>(sum);
}

// Whether `count` items from `offset` on lie within `size` items.
template <std::integral Offset, std::integral Count, std::integral Size>
constexpr bool RangeFits(Offset offset, Count count, Size size) {
  return std::cmp_greater_equal(offset, 0) && std::cmp_greater_equal(count, 0) &&
         std::cmp_less_equal(offset, size) &&
         std::cmp_less_equal(count, size - static_cast<Size>(offset));
}

template <std::integral To, std::integral From>
constexpr std::optional<To> CheckedCast(From value) {
  if (!std::in_range<To>(value)) return std::nullopt;
  return static_cast<To>(value);
}

// The nearest value that `To` can hold.
template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
  if (std::in_range<To>(value)) return static_cast<To>(value);
  return std::cmp_less(value, 0) ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

// Truncates towards zero; a NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To SaturatingCast(From value) {
  using Limits = std::numeric_limits<To>;
  if (value != value) return 0;
  if (value <= static_cast<From>(Limits::min())) return Limits::min();
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

// For a dividend of 0 or more and a positive divisor; cannot overflow.
template <std::integral T>
constexpr T DivideRoundingUp(T dividend, std::type_identity_t<T> divisor) {
  return static_cast<T>(dividend / divisor + (dividend % divisor != 0 ? 1 : 0));
}

// The smallest multiple of a positive `step` that is at least `size`, but no more than kMaxSize.
constexpr int32_t RoundUpSize(int32_t size, int32_t step) {
  return CheckedProduct<int32_t>(DivideRoundingUp(size, step), step).value_or(kMaxSize);
}
