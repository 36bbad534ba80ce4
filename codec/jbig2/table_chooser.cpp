/*
 * Picks a standard table or the next unused user table for each selection field. User tables are
 * handed out in turn, so the order of the calls to Choose decides which field gets which.
 */
#include "codec/jbig2/table_chooser.h"

namespace codec::jbig2 {

const KW_Jbig2HuffmanTable* TableChooser::Choose(const char* field, uint8_t selection,
                                                 std::initializer_list<StandardTable> choices) {
  // After a failure nothing more is taken or reported, so a caller may make its choices in a row
  // and test failed() once.
  if (failed_) return nullptr;
  const KW_Jbig2HuffmanTable* table =
      selection < choices.size() ? standard_.Get(choices.begin()[selection]) : TakeUserTable(field);
  failed_ = table == nullptr;
  return table;
}

const KW_Jbig2HuffmanTable* TableChooser::TakeUserTable(const char* field) {
  while (!referred_.empty()) {
    const KW_Jbig2Segment& segment = *referred_.front();
    referred_ = referred_.subspan(1);
    if (segment.type == SegmentType::kTables) {
      return std::get_if<KW_Jbig2HuffmanTable>(&segment.result);
    }
  }
  module_.Error(missing_format_, field);
  return nullptr;
}

}  // namespace codec::jbig2
