#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "codec/jbig2/arith_decoder.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

// The bits needed to number `count` things from 0.
constexpr uint32_t CodeLength(uint32_t count) { return count < 2 ? 0 : std::bit_width(count - 1); }

// The arithmetic integer decoding of T.88 A.2, with the contexts for one kind of number.
class KW_Jbig2IntDecoder {
 public:
  // Nothing stands for out-of-band.
  std::optional<int32_t> Decode(KW_Jbig2ArithDecoder& decoder);
  // Where out-of-band has no meaning, it counts as the negative zero that codes it.
  int32_t DecodeNumber(KW_Jbig2ArithDecoder& decoder) { return Decode(decoder).value_or(0); }

 private:
  std::array<KW_Jbig2ArithContext, 512> contexts_{};
};

// The arithmetic symbol ID decoding of T.88 A.3.
class KW_Jbig2SymbolIdDecoder {
 public:
  // Nothing without memory.
  static std::optional<KW_Jbig2SymbolIdDecoder> Create(CJBig2_Module& module,
                                                       uint32_t symbol_count);

  // The ID may be too large unless the symbol count is a power of two.
  uint32_t Decode(KW_Jbig2ArithDecoder& decoder);

 private:
  explicit KW_Jbig2SymbolIdDecoder(CJBig2_Module& module) : contexts_(module) {}

  Vector<KW_Jbig2ArithContext> contexts_;
};

}  // namespace codec::jbig2
