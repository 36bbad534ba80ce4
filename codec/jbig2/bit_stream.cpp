/*
 * Peeks at and consumes up to 32 bits from the current position, wherever in a byte that falls.
 */
#include "codec/jbig2/bit_stream.h"

#include "codec/jbig2/partial_word.h"

namespace codec::jbig2 {

uint32_t KW_Jbig2BitStream::PeekBits() const {
  const std::span<const uint8_t> rest = Rest();
  return static_cast<uint32_t>(LoadPartialWord(rest.data(), rest.size()) << position_ % 8 >> 32);
}

uint32_t KW_Jbig2BitStream::ReadBits(uint32_t count) {
  count = std::min(count, BitsLeft());
  // Held in 64 bits because a count of 0 shifts by 32, which is undefined for a 32-bit value.
  const uint64_t bits = PeekBits();
  position_ += count;
  return static_cast<uint32_t>(bits >> (32 - count));
}

}  // namespace codec::jbig2
