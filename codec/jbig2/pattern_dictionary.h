#pragma once

#include <cstdint>
#include <optional>

#include "codec/jbig2/generic_region.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

struct KW_Jbig2PatternDictionary {
  // By grey value; all of one size.
  Vector<KW_Jbig2Image> patterns;
};

// The pattern dictionary decoding procedure of T.88 6.7.
struct KW_Jbig2PatternDictDecoder {
  std::optional<KW_Jbig2PatternDictionary> DecodeWithArithmetic(KW_Jbig2ArithDecoder& decoder,
                                                                ContextSpan contexts) const;
  std::optional<KW_Jbig2PatternDictionary> DecodeWithMmr(KW_Jbig2BitStream& stream) const;

  Environment& environment;
  uint8_t pattern_width = 0;
  uint8_t pattern_height = 0;
  uint16_t largest_grey = 0;
  uint8_t template_number = 0;
};

}  // namespace codec::jbig2
