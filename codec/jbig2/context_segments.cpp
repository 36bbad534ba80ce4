/*
 * Sends each segment to the handler for its type and resolves the segment numbers that handlers
 * refer to. The handlers read from data_.stream and either change the page or store a result in
 * the segment. Lookups try the global context first and then this context's own segments, and they
 * return pointers into those segments, not copies. Searches and symbol lists are charged to the
 * environment, so an empty optional can mean that its allowance ran out.
 */
#include <algorithm>

#include "codec/jbig2/context.h"

namespace codec::jbig2 {

KW_Jbig2Result KW_Jbig2Context::ProcessSegmentData(KW_Jbig2Segment& segment) {
  // Regions need a page to be sized and drawn on, so they fail until page information has been
  // handled. Dictionaries and tables do not need one and can come before it.
  const auto in_page = [&](Result (KW_Jbig2Context::*handler)(KW_Jbig2Segment&)) {
    if (!page_.has_begun()) return Fail(Result::kSyntaxError, "segment syntax error.");
    return (this->*handler)(segment);
  };
  using enum SegmentType;
  switch (segment.type) {
    case kSymbolDictionary:
      return HandleSymbolDictionary(segment);
    case kPatternDictionary:
      return HandlePatternDictionary(segment);
    case kIntermediateText:
    case kImmediateText:
    case kLosslessText:
      return in_page(&KW_Jbig2Context::HandleTextRegion);
    case kIntermediateHalftone:
    case kImmediateHalftone:
    case kLosslessHalftone:
      return in_page(&KW_Jbig2Context::HandleHalftoneRegion);
    case kIntermediateGeneric:
    case kImmediateGeneric:
    case kLosslessGeneric:
      return in_page(&KW_Jbig2Context::HandleGenericRegion);
    case kIntermediateRefinement:
    case kImmediateRefinement:
    case kLosslessRefinement:
      return in_page(&KW_Jbig2Context::HandleRefinementRegion);
    case kPageInformation:
      return HandlePageInformation();
    case kEndOfStripe:
      return HandleEndOfStripe();
    case kEndOfPage:
      return Result::kEndOfPage;
    case kEndOfFile:
      return Result::kEndOfFile;
    case kTables:
      return HandleTables(segment);
  }
  // Types without a case are skipped without an error.
  return Result::kOk;
}

KW_Jbig2Result KW_Jbig2Context::HandlePageInformation() {
  const std::optional<KW_Jbig2PageInfo> info = KW_Jbig2PageInfo::Read(data_.stream);
  if (!info) return Fail(Result::kTooShort, "segment data too short.");
  if (info->height == KW_Jbig2PageInfo::kUnknownHeight && !info->striped) {
    // Only a warning: the page is begun all the same.
    module_.Warning("page height = 0xffffffff buf stripe field is 0");
  }
  return page_.Begin(*info) ? Result::kOk : Result::kFailed;
}

KW_Jbig2Result KW_Jbig2Context::HandleEndOfStripe() {
  const std::optional<uint32_t> last_row = data_.stream.ReadInt32();
  // A segment too short to hold the row is accepted and leaves the page as it is.
  return !last_row || page_.EndStripe(*last_row) ? Result::kOk : Result::kFailed;
}

KW_Jbig2Result KW_Jbig2Context::HandleTables(KW_Jbig2Segment& segment) {
  std::optional<KW_Jbig2HuffmanTable> table =
      KW_Jbig2HuffmanTable::FromSegment(module_, data_.stream);
  if (!table) return Fail(Result::kSyntaxError, "tables segment : can't read the table.");
  return Keep(segment, std::move(table));
}

std::optional<const KW_Jbig2Segment*> KW_Jbig2Context::FindSegment(uint32_t number) {
  if (globals_) {
    const std::optional<const KW_Jbig2Segment*> global = globals_->FindSegment(number);
    // An empty optional means the search was given up, and a null pointer means the number is not
    // there; only the latter goes on to the own segments. A global segment thus hides an own one
    // with the same number.
    if (!global || *global) return global;
  }
  // Numbers in ascending order allow a binary search, which is not charged. Otherwise the scan is
  // paid for in advance by the number of segments, so 1000 of them cost 1000 for each lookup.
  if (!numbers_ascend_ && !environment_.Spend(segments_.size())) return std::nullopt;
  constexpr auto kNumber = &KW_Jbig2Segment::number;
  const KW_Jbig2Segment* found = numbers_ascend_
                                     ? std::ranges::lower_bound(segments_, number, {}, kNumber)
                                     : std::ranges::find(segments_, number, kNumber);
  return found != segments_.end() && found->number == number ? &*found : nullptr;
}

std::optional<Vector<const KW_Jbig2Segment*>> KW_Jbig2Context::FindReferredSegments(
    const KW_Jbig2Segment& segment, const char* message) {
  Vector<const KW_Jbig2Segment*> referred(module_);
  for (const uint32_t number : segment.referred) {
    const std::optional<const KW_Jbig2Segment*> found = FindSegment(number);
    if (!found) return std::nullopt;
    // Only a number that was not found is reported with the caller's message.
    if (!*found) return environment_.Fail("%s", message);
    if (!referred.Append(*found)) return std::nullopt;
  }
  return referred;
}

std::optional<Vector<const KW_Jbig2Image*>> KW_Jbig2Context::GatherSymbols(SegmentSpan referred) {
  constexpr uint64_t kWorkPerSymbol = 4;
  Vector<const KW_Jbig2Image*> symbols(module_);
  for (const KW_Jbig2Segment* segment : referred) {
    if (segment->type != SegmentType::kSymbolDictionary) continue;
    const auto* dictionary = std::get_if<KW_Jbig2SymbolDictionary>(&segment->result);
    // Charged before the symbols are added, so a dictionary of 100 costs 400. One that is referred
    // to twice is paid for and listed twice.
    if (!dictionary || !environment_.Spend(kWorkPerSymbol * dictionary->symbols.size())) {
      return std::nullopt;
    }
    for (const KW_Jbig2Image& symbol : dictionary->symbols) {
      // The position in the list matters: after a dictionary of 3 symbols, the first symbol of the
      // next one has index 3.
      if (!symbols.Append(&symbol)) return std::nullopt;
    }
  }
  return symbols;
}

}  // namespace codec::jbig2
