#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Unaligned loads and stores of integers in a stated byte order. The caller proves the bounds;
// input from outside goes through ByteReader. Each compiles to one move and at most one swap.

template <std::integral T>
constexpr T LoadBigEndian(const uint8_t* bytes) {
  return [bytes]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return static_cast<T>(
        ((std::make_unsigned_t<T>{bytes[kIndex]} << 8 * (sizeof(T) - 1 - kIndex)) | ...));
  }
  (std::make_index_sequence<sizeof(T)>());
}

template <std::integral T>
constexpr T LoadLittleEndian(const uint8_t* bytes) {
  return [bytes]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return static_cast<T>(((std::make_unsigned_t<T>{bytes[kIndex]} << 8 * kIndex) | ...));
  }
  (std::make_index_sequence<sizeof(T)>());
}

template <std::integral T>
constexpr void StoreBigEndian(uint8_t* bytes, T value) {
  [=]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    ((bytes[kIndex] = static_cast<uint8_t>(value >> 8 * (sizeof(T) - 1 - kIndex))), ...);
  }
  (std::make_index_sequence<sizeof(T)>());
}

template <std::integral T>
constexpr void StoreLittleEndian(uint8_t* bytes, T value) {
  [=]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    ((bytes[kIndex] = static_cast<uint8_t>(value >> 8 * kIndex)), ...);
  }
  (std::make_index_sequence<sizeof(T)>());
}
