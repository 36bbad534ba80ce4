// Puts segments together, and keeps the picture that they should decode to.
#pragma once

#include <optional>
#include <vector>

#include "testbed/jbig2_encoder/symbols.h"

namespace jbig2_encoder {

using Numbers = std::vector<uint32_t>;

enum SegmentType {
  kSymbolDictionary = 0,
  kPatternDictionary = 16,
  kPageInformation = 48,
  kEndOfPage = 49,
  kEndOfStripe = 50,
  kEndOfFile = 51,
  kTables = 53,
  kExtension = 62,
};

inline constexpr uint32_t kUnknown = 0xFFFFFFFF;

struct Segment {
  Bytes Header() const;

  uint32_t number = 0;
  int type = 0;
  Numbers referred;
  // 0 for a global segment.
  uint32_t page = 0;
  Bytes data;
  // Written in place of the true length.
  std::optional<uint32_t> length;
};

enum class Organisation { kSequential, kRandomAccess };

// The operations that add a segment give its number. Segments before the page are global.
struct Document {
  // With a `stripe_size`, the page does not declare its height.
  Document& BeginPage(int width, int height, bool black = false, int stripe_size = 0);
  uint32_t Add(int type, Bytes data = {}, Numbers referred = {});
  uint32_t AddDictionary(const Dictionary& dictionary, Numbers referred = {});
  uint32_t Draw(const Region& region, Point at = {}, Operator op = kOr, Numbers referred = {});
  uint32_t AddIntermediate(const Region& region, Point at = {}, Numbers referred = {});
  // Adds the tables segments for `choices`, and appends their numbers.
  Numbers WithTables(Numbers referred, const TableChoices& choices);
  void EndStripe(int last_row);

  // With the end of the page and of the file.
  Bytes ToFile(Organisation organisation = Organisation::kSequential) const;
  Bytes ToEmbedded() const;
  Bytes ToGlobals() const;

  std::vector<Segment> segments;
  Picture picture;
  uint32_t next_number = 0;
  uint32_t page = 0;
};

}  // namespace jbig2_encoder
