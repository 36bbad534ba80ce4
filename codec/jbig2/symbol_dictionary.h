#pragma once

#include <cstdint>
#include <optional>

#include "codec/jbig2/generic_region.h"
#include "codec/jbig2/standard_tables.h"
#include "codec/jbig2/text_region.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

// The coding statistics of a dictionary's bitmaps. Either set is empty where it is not needed.
struct SymbolContexts {
  explicit SymbolContexts(CJBig2_Module& module) : generic(module), refinement(module) {}

  Vector<KW_Jbig2ArithContext> generic;
  Vector<KW_Jbig2ArithContext> refinement;
  uint8_t generic_template = 0;
};

struct KW_Jbig2SymbolDictionary {
  // An input symbol that is exported again shares its pixels with the dictionary it came from.
  Vector<KW_Jbig2Image> symbols;
  std::optional<SymbolContexts> retained;
};

struct SymbolDictionaryTables {
  const KW_Jbig2HuffmanTable* height = nullptr;
  const KW_Jbig2HuffmanTable* width = nullptr;
  const KW_Jbig2HuffmanTable* bitmap_size = nullptr;
  const KW_Jbig2HuffmanTable* instance_count = nullptr;
};

// The symbol dictionary decoding procedure of T.88 6.5.
struct KW_Jbig2SymbolDictDecoder {
  std::optional<KW_Jbig2SymbolDictionary> DecodeWithArithmetic(KW_Jbig2ArithDecoder& decoder,
                                                               SymbolContexts& contexts) const;
  std::optional<KW_Jbig2SymbolDictionary> DecodeWithHuffman(KW_Jbig2BitStream& stream,
                                                            SymbolContexts& contexts,
                                                            const SymbolDictionaryTables& tables,
                                                            StandardTableCache& standard) const;

  Environment& environment;
  SymbolSpan input_symbols;
  uint32_t new_count = 0;
  uint32_t export_count = 0;
  // Whether the new symbols are made from known ones.
  bool aggregate = false;
  GenericTemplate pixels;
  RefinementTemplate refinement;
};

}  // namespace codec::jbig2
