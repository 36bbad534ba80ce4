/*
 * Converts rows between packed pixels and lists of the columns where the colour changes. Finding
 * compares each pixel with its left neighbour; painting marks the changes in the row and spreads
 * them to the right. Both load 64 pixels at a time in big-endian order, so that the leftmost is
 * the top bit, and carry the last colour into the next word.
 */
#include "codec/fax/fax_changes.h"

#include <bit>

#include "core/byte_order.h"

namespace codec::fax {
namespace {

// A search steps by two and then looks at b2, so it can read this far beyond the last change.
constexpr size_t kEndMarks = 4;
constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr uint64_t kTopBit = uint64_t{1} << 63;

// The last bytes of a row as a word, padded with zeros.
uint64_t LoadTail(std::span<const uint8_t> tail) {
  uint8_t bytes[kWordBytes] = {};
  std::ranges::copy(tail, bytes);
  return LoadBigEndian<uint64_t>(bytes);
}

void StoreTail(std::span<uint8_t> tail, uint64_t word) {
  uint8_t bytes[kWordBytes];
  StoreBigEndian(bytes, word);
  std::copy_n(bytes, tail.size(), tail.begin());
}

// Turns a word with a bit at each change into pixels. `fill` is the colour so far in all 64 bits.
uint64_t PaintWord(uint64_t changes, uint64_t& fill) {
  // Each bit becomes the XOR of itself and all bits to its left, so in eight bits 00100100 turns
  // into 00111000.
  for (int shift = 1; shift < 64; shift *= 2) changes ^= changes >> shift;
  const uint64_t pixels = changes ^ fill;
  fill = 0 - (pixels & 1);
  return pixels;
}

}  // namespace

bool ChangeList::Allocate(int32_t width, uint64_t most_changes) {
  width_ = width;
  // The extra place is for a change in column `width`, which EndRow drops again.
  const size_t changes = static_cast<size_t>(std::min<uint64_t>(width, most_changes)) + 1;
  if (!storage_.AllocateUninitialized(1 + changes + kEndMarks)) return false;
  // Lets ChangeWriter::Add and EndRow look at the element before an empty list; no column equals
  // -1.
  first()[-1] = -1;
  MakeWhite();
  return true;
}

void ChangeList::EndRow(const ChangeWriter& writer) {
  int32_t* end = writer.end();
  if (end[-1] == width_) --end;
  count_ = static_cast<size_t>(end - first());
  std::fill_n(end, kEndMarks, width_);
}

void KW_FaxFindChanges(std::span<const uint8_t> row, ChangeList& list) {
  ChangeWriter writer = list.BeginRow();
  // The pixel before the row counts as white, so a row that starts black has a change in column 0.
  uint64_t previous_pixel = kTopBit;
  int32_t column = 0;
  const auto scan = [&](uint64_t pixels, uint64_t inside_row) {
    // Pixels 1100 after a white one are compared with 1110, which leaves 0010: a change in column
    // 2.
    uint64_t changes = (pixels ^ (pixels >> 1 | previous_pixel)) & inside_row;
    previous_pixel = pixels << 63;
    while (changes != 0) {
      const int bit = std::countl_zero(changes);
      writer.Add(column + bit);
      changes ^= kTopBit >> bit;
    }
  };

  for (; list.width() - column >= 64; column += 64) {
    scan(LoadBigEndian<uint64_t>(&row[column / 8]), UINT64_MAX);
  }
  if (const int32_t rest = list.width() - column; rest > 0) {
    // With 10 pixels left, two bytes are loaded and only the top 10 bits count; otherwise the
    // padding would add changes beyond the width.
    scan(LoadTail(row.subspan(column / 8, (rest + 7) / 8)), ~(UINT64_MAX >> rest));
  }
  list.EndRow(writer);
}

void KW_FaxPaintRow(const ChangeList& list, bool black_is_1, std::span<uint8_t> row) {
  uint64_t fill = black_is_1 ? 0 : UINT64_MAX;
  const std::span<const int32_t> changes = list.changes();
  if (changes.empty()) {
    std::ranges::fill(row, static_cast<uint8_t>(fill));
    return;
  }

  std::ranges::fill(row, uint8_t{0});
  const auto mark = [row](uint32_t column) { row[column / 8] ^= 0x80 >> column % 8; };
  for (const int32_t column : changes) mark(column);
  const bool ends_black = changes.size() % 2 != 0;
  // A row that ends black needs one more change at its width to make the padding white, unless the
  // row has no byte there.
  if (ends_black && static_cast<size_t>(list.width() / 8) < row.size()) mark(list.width());

  for (; row.size() >= kWordBytes; row = row.subspan(kWordBytes)) {
    StoreBigEndian(row.data(), PaintWord(LoadBigEndian<uint64_t>(row.data()), fill));
  }
  StoreTail(row, PaintWord(LoadTail(row), fill));
}

}  // namespace codec::fax
