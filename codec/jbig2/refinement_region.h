#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "codec/jbig2/arith_decoder.h"
#include "codec/jbig2/environment.h"
#include "codec/jbig2/neighbourhood.h"

namespace codec::jbig2 {

// Which pixels form the context in a refinement.
struct RefinementTemplate {
  static constexpr std::array<Offset, 2> kNominal = {{{-1, -1}, {-1, -1}}};

  uint32_t ContextCount() const { return number == 0 ? 8192 : 1024; }
  size_t AdaptiveCount() const { return number == 0 ? 2 : 0; }

  uint8_t number = 0;  // 0 or 1.
  // The first lies in the new image, the second in the reference.
  std::array<Offset, 2> adaptive = kNominal;
};

// The generic refinement region decoding procedure of T.88 6.3.
struct KW_Jbig2RefinementDecoder {
  std::optional<KW_Jbig2Image> Decode(KW_Jbig2ArithDecoder& decoder, ContextSpan contexts) const;
  // Amid Huffman-coded data a refinement is a block of `size` bytes that starts with the next whole
  // byte. `procedure` names the caller in the message about a wrong size.
  std::optional<KW_Jbig2Image> DecodeBlock(KW_Jbig2BitStream& stream, int32_t size,
                                           ContextSpan contexts, const char* procedure) const;

  Environment& environment;
  int32_t width;
  int32_t height;
  RefinementTemplate pixels;
  const KW_Jbig2Image& reference;
  // Where the reference's top left corner lies in the new image.
  int64_t reference_x = 0;
  int64_t reference_y = 0;
  bool typical_prediction = false;
};

}  // namespace codec::jbig2
