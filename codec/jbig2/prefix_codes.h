#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "codec/jbig2/bit_stream.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

inline constexpr uint32_t kMaxPrefixLength = 32;

// A canonical prefix code (T.88 B.3) for the entries of a list.
class PrefixCodes {
 public:
  // The index of the entry whose code comes next; nothing when none does.
  std::optional<uint32_t> Decode(KW_Jbig2BitStream& stream) const;

 private:
  friend std::optional<PrefixCodes> KW_Jbig2AssignPrefixCodes(CJBig2_Module& module,
                                                              std::span<const uint8_t> lengths);
  explicit PrefixCodes(CJBig2_Module& module) : entries_(module) {}

  std::array<uint32_t, kMaxPrefixLength + 1> count_of_length_{};
  // The indices in the order of their codes.
  Vector<uint32_t> entries_;
};

// An entry of length 0 gets no code. Nothing for a length above the maximum, or without memory.
std::optional<PrefixCodes> KW_Jbig2AssignPrefixCodes(CJBig2_Module& module,
                                                     std::span<const uint8_t> lengths);

// Reads the symbol ID codes of a Huffman-coded text region (T.88 7.4.3.1.7).
std::optional<PrefixCodes> DecodeSymbolIdTable(CJBig2_Module& module, KW_Jbig2BitStream& stream,
                                               uint32_t symbol_count);

}  // namespace codec::jbig2
