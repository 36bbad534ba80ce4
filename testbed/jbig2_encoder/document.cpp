/*
 * Builds a JBIG2 stream as a list of numbered segments and keeps, beside it, the picture that they
 * should produce. Segments added while the page is 0 are global; later ones belong to the page.
 * The list is turned into bytes at the end, as a whole file or as separate global and page parts.
 */
#include "testbed/jbig2_encoder/document.h"

namespace jbig2_encoder {
namespace {

Bytes RegionData(const Region& region, Point at, Operator op) {
  BitWriter out;
  out.Put(region.picture.width, 32).Put(region.picture.height, 32).Put(at.x, 32).Put(at.y, 32);
  return out.Put(op, 8).Append(region.data).bytes();
}

Bytes Concatenate(const std::vector<Segment>& segments, bool global) {
  BitWriter out;
  for (const Segment& segment : segments) {
    if ((segment.page == 0) == global) out.Append(segment.Header()).Append(segment.data);
  }
  return out.bytes();
}

}  // namespace

Bytes Segment::Header() const {
  const bool long_page = page > 255;
  BitWriter out;
  out.Put(number, 32).Put(long_page, 2).Put(type, 6);
  if (referred.size() <= 4) {
    out.Put(referred.size(), 3).Put(0, 5);
  } else {
    // The long form has a retention bit for each referred segment and one for this segment,
    // rounded up to bytes: 5 need 1 byte, 8 need 2.
    out.Put(7, 3).Put(referred.size(), 29).Append(Bytes((referred.size() + 8) / 8));
  }
  // The width depends on this segment's own number, which has to be higher than those it refers
  // to: up to 256, one byte is enough.
  for (const uint32_t other : referred)
    out.Put(other, number <= 256 ? 8 : number <= 65536 ? 16 : 32);
  return out.Put(page, long_page ? 32 : 8).Put(length.value_or(data.size()), 32).bytes();
}

Document& Document::BeginPage(int width, int height, bool black, int stripe_size) {
  // It may have refinements, auxiliary buffers and any combination operator.
  constexpr uint32_t kFlags = 0x62;
  if (page == 0) page = 1;
  picture = Picture(width, height, black);
  BitWriter out;
  out.Put(width, 32).Put(stripe_size != 0 ? kUnknown : height, 32).Put(0, 32).Put(0, 32);
  out.Put(kFlags | black << 2, 8).Put(stripe_size != 0, 1).Put(stripe_size, 15);
  Add(kPageInformation, out.bytes());
  return *this;
}

uint32_t Document::Add(int type, Bytes data, Numbers referred) {
  segments.push_back({next_number, type, std::move(referred), page, std::move(data)});
  return next_number++;
}

uint32_t Document::AddDictionary(const Dictionary& dictionary, Numbers referred) {
  // The tables are added while the arguments are evaluated, so their numbers come before the
  // dictionary's.
  return Add(kSymbolDictionary, SymbolDictionary(dictionary),
             WithTables(std::move(referred), dictionary.tables));
}

uint32_t Document::Draw(const Region& region, Point at, Operator op, Numbers referred) {
  picture.Draw(region.picture, at.x, at.y, op);
  // Immediate and immediate lossless regions take turns.
  return Add(region.kind + 2 + next_number % 2, RegionData(region, at, op), std::move(referred));
}

// Leaves the picture alone, since an intermediate region shows only through a later one that
// refers to it.
uint32_t Document::AddIntermediate(const Region& region, Point at, Numbers referred) {
  return Add(region.kind, RegionData(region, at, kOr), std::move(referred));
}

Numbers Document::WithTables(Numbers referred, const TableChoices& choices) {
  for (const Bytes& table : UserTables(choices)) referred.push_back(Add(kTables, table));
  return referred;
}

void Document::EndStripe(int last_row) { Add(kEndOfStripe, BitWriter().Put(last_row, 32).bytes()); }

Bytes Document::ToFile(Organisation organisation) const {
  // Works on a copy, so the document can still grow afterwards.
  Document whole{.segments = segments, .next_number = next_number, .page = page};
  whole.Add(kEndOfPage);
  whole.page = 0;
  whole.Add(kEndOfFile);
  const bool sequential = organisation == Organisation::kSequential;
  BitWriter out;
  // In random access order the headers come first and the data after them, so the data is
  // collected apart.
  BitWriter data;
  out.Put(0x974A4232, 32).Put(0x0D0A1A0A, 32).Put(sequential, 8).Put(1, 32);
  for (const Segment& segment : whole.segments) {
    out.Append(segment.Header());
    (sequential ? out : data).Append(segment.data);
  }
  return out.Append(data.bytes()).bytes();
}

Bytes Document::ToEmbedded() const { return Concatenate(segments, false); }

Bytes Document::ToGlobals() const { return Concatenate(segments, true); }

}  // namespace jbig2_encoder
