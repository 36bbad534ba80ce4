#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_order.h"

// Big-endian 64-bit words of which only the first `room` bytes may exist. The others read as zero.
namespace codec::jbig2 {

[[gnu::always_inline]] inline uint64_t LoadPartialWord(const uint8_t* bytes, size_t room) {
  if (room >= 8) return LoadBigEndian<uint64_t>(bytes);
  // The whole row of most symbols.
  if (room == 4) return uint64_t{LoadBigEndian<uint32_t>(bytes)} << 32;
  uint64_t word = 0;
  for (size_t i = 0; i < room; ++i) word |= uint64_t{bytes[i]} << (56 - 8 * i);
  return word;
}

[[gnu::always_inline]] inline void StorePartialWord(uint8_t* bytes, size_t room, uint64_t word) {
  if (room >= 8) return StoreBigEndian(bytes, word);
  for (size_t i = 0; i < room; ++i) bytes[i] = static_cast<uint8_t>(word >> (56 - 8 * i));
}

}  // namespace codec::jbig2
