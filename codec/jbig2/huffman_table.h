#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/jbig2/bit_stream.h"
#include "codec/jbig2/prefix_codes.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

struct KW_Jbig2HuffmanLine {
  uint8_t prefix_length = 0;  // 0: the line has no code.
  uint8_t range_length = 0;
  int32_t range_low = 0;
};

// A table of T.88 Annex B. Its lines are the ordinary ones, then the lower range, the upper range
// and, if it has one, out-of-band.
class KW_Jbig2HuffmanTable {
 public:
  // Both give nothing for an invalid table and without memory.
  static std::optional<KW_Jbig2HuffmanTable> FromLines(CJBig2_Module& module,
                                                       std::span<const KW_Jbig2HuffmanLine> lines,
                                                       bool has_out_of_band);
  static std::optional<KW_Jbig2HuffmanTable> FromSegment(CJBig2_Module& module,
                                                         KW_Jbig2BitStream& stream);

 private:
  friend class KW_Jbig2HuffmanDecoder;

  KW_Jbig2HuffmanTable(Vector<KW_Jbig2HuffmanLine> lines, PrefixCodes codes, bool has_out_of_band)
      : lines_(std::move(lines)),
        codes_(std::move(codes)),
        lower_range_line_(lines_.size() - (has_out_of_band ? 3 : 2)) {}

  Vector<KW_Jbig2HuffmanLine> lines_;
  PrefixCodes codes_;
  uint32_t lower_range_line_;
};

// What stood where a number or out-of-band was expected.
enum class Token { kNumber, kOutOfBand, kInvalid };

class KW_Jbig2HuffmanDecoder {
 public:
  explicit KW_Jbig2HuffmanDecoder(KW_Jbig2BitStream& stream) : stream_(stream) {}

  // Sets `value` only for a number.
  Token Decode(const KW_Jbig2HuffmanTable& table, int32_t& value);
  [[nodiscard]] bool DecodeNumber(const KW_Jbig2HuffmanTable& table, int32_t& value) {
    return Decode(table, value) == Token::kNumber;
  }

 private:
  KW_Jbig2BitStream& stream_;
};

}  // namespace codec::jbig2
