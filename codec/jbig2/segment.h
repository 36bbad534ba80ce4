#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "codec/jbig2/huffman_table.h"
#include "codec/jbig2/pattern_dictionary.h"
#include "codec/jbig2/status.h"
#include "codec/jbig2/symbol_dictionary.h"

namespace codec::jbig2 {

// T.88 7.3. Other values occur too, and are skipped.
enum class SegmentType : uint8_t {
  kSymbolDictionary = 0,
  kIntermediateText = 4,
  kImmediateText = 6,
  kLosslessText = 7,
  kPatternDictionary = 16,
  kIntermediateHalftone = 20,
  kImmediateHalftone = 22,
  kLosslessHalftone = 23,
  kIntermediateGeneric = 36,
  kImmediateGeneric = 38,
  kLosslessGeneric = 39,
  kIntermediateRefinement = 40,
  kImmediateRefinement = 42,
  kLosslessRefinement = 43,
  kPageInformation = 48,
  kEndOfPage = 49,
  kEndOfStripe = 50,
  kEndOfFile = 51,
  kTables = 53,
};

// Whether the segment is a region that is kept for a refinement and not drawn on the page.
constexpr bool IsIntermediateRegion(SegmentType type) {
  using enum SegmentType;
  return type == kIntermediateText || type == kIntermediateHalftone ||
         type == kIntermediateGeneric || type == kIntermediateRefinement;
}

struct KW_Jbig2Segment {
  static constexpr size_t kShortestHeader = 11;
  static constexpr uint32_t kUnknownLength = 0xFFFFFFFF;

  explicit KW_Jbig2Segment(CJBig2_Module& module) : referred(module) {}

  uint32_t number = 0;
  SegmentType type = {};
  Vector<uint32_t> referred;
  uint32_t page = 0;
  uint32_t data_length = 0;
  // What later segments can refer to.
  std::variant<std::monostate, KW_Jbig2Image, KW_Jbig2SymbolDictionary, KW_Jbig2PatternDictionary,
               KW_Jbig2HuffmanTable>
      result;
};

// T.88 7.2.
KW_Jbig2Result ReadSegmentHeader(CJBig2_Module& module, KW_Jbig2BitStream& stream,
                                 KW_Jbig2Segment& segment);

struct SegmentData {
  KW_Jbig2BitStream stream;
  // What ends a generic region of unknown length.
  std::optional<uint32_t> row_count;
};

// Takes the segment's data, or as much of it as there is, from `stream`.
SegmentData TakeSegmentData(const KW_Jbig2Segment& segment, KW_Jbig2BitStream& stream);

// T.88 7.4.1.
struct KW_Jbig2RegionInfo {
  static constexpr size_t kSize = 17;

  bool HasNegativeSize() const { return width < 0 || height < 0; }

  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::optional<KW_Jbig2ComposeOp> op;  // Nothing for an operator that does not exist.
};

// These give false when the data is too short.
[[nodiscard]] bool ReadRegionInfo(KW_Jbig2BitStream& stream, KW_Jbig2RegionInfo& region);

template <class Template>
[[nodiscard]] bool ReadAdaptivePixels(KW_Jbig2BitStream& stream, Template& pixels) {
  for (Offset& offset : std::span(pixels.adaptive).first(pixels.AdaptiveCount())) {
    int8_t x;
    int8_t y;
    if (!stream.ReadFields(x, y)) return false;
    offset = {x, y};
  }
  return true;
}

// T.88 7.4.6.2.
struct GenericRegionFlags {
  explicit GenericRegionFlags(uint8_t flags)
      : mmr(BitField(flags, 0)),
        template_number(BitField(flags, 1, 2)),
        typical_prediction(BitField(flags, 3)),
        extended_template(BitField(flags, 4) && !mmr && template_number == 0) {}

  bool mmr;
  uint8_t template_number;
  bool typical_prediction;
  bool extended_template;
};

}  // namespace codec::jbig2
