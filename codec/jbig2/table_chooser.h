#pragma once

#include <initializer_list>
#include <span>

#include "codec/jbig2/segment.h"
#include "codec/jbig2/standard_tables.h"

namespace codec::jbig2 {

using SegmentSpan = std::span<const KW_Jbig2Segment* const>;

// The value of a two-bit selection field that offers only two standard tables and a user table.
inline constexpr uint8_t kReservedSelection = 2;

// Turns the table selection fields of a segment into Huffman tables.
class TableChooser {
 public:
  // `missing_format` is the message about a missing user table, with %s for the field's name.
  TableChooser(CJBig2_Module& module, StandardTableCache& standard, SegmentSpan referred,
               const char* missing_format)
      : module_(module),
        standard_(standard),
        referred_(referred),
        missing_format_(missing_format) {}

  // A selection beyond the standard `choices` takes the next of the referred tables segments.
  // Null from the first failure on.
  const KW_Jbig2HuffmanTable* Choose(const char* field, uint8_t selection,
                                     std::initializer_list<StandardTable> choices);
  bool failed() const { return failed_; }

 private:
  const KW_Jbig2HuffmanTable* TakeUserTable(const char* field);

  CJBig2_Module& module_;
  StandardTableCache& standard_;
  SegmentSpan referred_;
  const char* missing_format_;
  bool failed_ = false;
};

}  // namespace codec::jbig2
