#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/jbig2/environment.h"
#include "codec/jbig2/huffman_table.h"
#include "codec/jbig2/int_decoder.h"
#include "codec/jbig2/refinement_region.h"

namespace codec::jbig2 {

using SymbolSpan = std::span<const KW_Jbig2Image* const>;

// The corner of a symbol that its coordinates name.
enum class ReferenceCorner : uint8_t { kBottomLeft, kTopLeft, kBottomRight, kTopRight };

// The numbers of a text region, each kind with a coder of its own. S runs along a strip, T across.
template <class Coder>
struct TextRegionCoders {
  Coder strip_t{};
  Coder first_s{};
  Coder next_s{};
  Coder refined_width{};
  Coder refined_height{};
  Coder refined_x{};
  Coder refined_y{};
};

// A symbol dictionary keeps one set for all its aggregate symbols.
struct KW_Jbig2TextRegionIntDecoders : TextRegionCoders<KW_Jbig2IntDecoder> {
  explicit KW_Jbig2TextRegionIntDecoders(KW_Jbig2SymbolIdDecoder id_decoder)
      : id(std::move(id_decoder)) {}

  KW_Jbig2IntDecoder instance_t;
  KW_Jbig2IntDecoder is_refined;
  KW_Jbig2SymbolIdDecoder id;
};

struct TextRegionTables : TextRegionCoders<const KW_Jbig2HuffmanTable*> {
  const KW_Jbig2HuffmanTable* refinement_size = nullptr;
  // Without codes, a symbol ID is a plain number of `id_length` bits.
  const PrefixCodes* id_codes = nullptr;
  uint32_t id_length = 0;
};

// The text region decoding procedure of T.88 6.4. The contexts are needed only for refinement.
struct KW_Jbig2TextRegionDecoder {
  // Without `lent` the region gets fresh integer decoders.
  std::optional<KW_Jbig2Image> DecodeWithArithmetic(
      KW_Jbig2ArithDecoder& decoder, ContextSpan refinement_contexts,
      KW_Jbig2TextRegionIntDecoders* lent = nullptr) const;
  std::optional<KW_Jbig2Image> DecodeWithHuffman(KW_Jbig2BitStream& stream,
                                                 ContextSpan refinement_contexts,
                                                 const TextRegionTables& tables) const;

  Environment& environment;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t instance_count = 0;
  SymbolSpan symbols;
  bool refine = false;
  RefinementTemplate refinement;
  uint8_t log_strip_size = 0;
  ReferenceCorner corner = ReferenceCorner::kTopLeft;
  bool transposed = false;
  KW_Jbig2ComposeOp op = KW_Jbig2ComposeOp::kOr;
  bool default_pixel = false;
  int32_t s_offset = 0;
};

}  // namespace codec::jbig2
