/*
 * Starts the arithmetic decoder on a stream's remaining bytes and scans ahead, without moving it,
 * for the marker that ends the coded data.
 */
#include "codec/jbig2/arith_decoder.h"

namespace codec::jbig2 {

void KW_Jbig2ArithDecoder::Init(const KW_Jbig2BitStream& stream) {
  const std::span<const uint8_t> data = stream.Rest();
  byte_ = data.data();
  end_ = byte_ + data.size();
  // Without data, 0 stands for 1 bits, since c_ holds the complement.
  c_ = data.empty() ? 0 : (data[0] ^ 0xFF) << 16;
  ReadByte();
  c_ <<= 7;
  count_ -= 7;
  a_ = kHalf;
  steps_past_end_ = 0;
}

const uint8_t* KW_Jbig2ArithDecoder::FindEnd() const {
  for (const uint8_t* byte = byte_; end_ - byte >= 2; ++byte) {
    if (IsMarker(byte)) return byte + 2;
  }
  return nullptr;
}

}  // namespace codec::jbig2
