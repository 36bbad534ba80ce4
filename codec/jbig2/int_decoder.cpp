/*
 * Decodes integers and symbol IDs from an arithmetic decoder, choosing the context of each bit by
 * the bits before it. Both methods work on a local copy of the decoder and write it back at the
 * end.
 */
#include "codec/jbig2/int_decoder.h"

namespace codec::jbig2 {
namespace {

// T.88 Table A.1, by the number of 1 bits in the prefix.
struct ValueRange {
  int bits;
  uint32_t offset;
};
constexpr ValueRange kValueRanges[] = {{2, 0}, {4, 4}, {6, 20}, {8, 84}, {12, 340}, {32, 4436}};

}  // namespace

std::optional<int32_t> KW_Jbig2IntDecoder::Decode(KW_Jbig2ArithDecoder& decoder) {
  KW_Jbig2ArithDecoder local = decoder;
  uint32_t previous = 1;
  const auto next_bit = [&]() __attribute__((always_inline)) {
    const uint32_t bit = local.Decode(contexts_[previous]);
    // Starting from 1, this collects the first eight bits behind a leading 1. From then on bit 8
    // stays set above the latest eight bits, so the index stays within 256 to 511.
    previous = ((previous << 1 | bit) & 511) | (previous & 256);
    return bit;
  };

  const bool negative = next_bit() != 0;
  // After sign 0, the prefix 10 selects {4, 4}, and the bits 0011 then give 3 + 4 = 7. Five 1 bits
  // reach the last range without a closing 0.
  const ValueRange* range = kValueRanges;
  while (range != std::end(kValueRanges) - 1 && next_bit() != 0) ++range;
  uint32_t value = 0;
  for (int i = 0; i < range->bits; ++i) value = value << 1 | next_bit();
  value += range->offset;
  decoder = local;

  if (negative && value == 0) return std::nullopt;
  return static_cast<int32_t>(negative ? 0 - value : value);
}

std::optional<KW_Jbig2SymbolIdDecoder> KW_Jbig2SymbolIdDecoder::Create(CJBig2_Module& module,
                                                                       uint32_t symbol_count) {
  KW_Jbig2SymbolIdDecoder decoder(module);
  if (!decoder.contexts_.Extend(1u << CodeLength(symbol_count))) return std::nullopt;
  return decoder;
}

uint32_t KW_Jbig2SymbolIdDecoder::Decode(KW_Jbig2ArithDecoder& decoder) {
  KW_Jbig2ArithDecoder local = decoder;
  const ContextSpan contexts = contexts_;
  uint32_t previous = 1;
  while (previous < contexts.size()) previous = previous << 1 | local.Decode(contexts[previous]);
  decoder = local;
  // Five symbols give 8 contexts, so the loop ends with 8 to 15 and the ID is 0 to 7.
  return previous - contexts_.size();
}

}  // namespace codec::jbig2
