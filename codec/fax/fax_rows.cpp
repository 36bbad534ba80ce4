#include "codec/fax/fax_rows.h"

#include <algorithm>
#include <array>
#include <bit>

#include "codec/fax/fax_codes.h"

namespace codec::fax {
namespace {

// Sets every entry of a look-up table whose index starts with the first `length` bits of `code`.
template <class Entry, size_t kSize>
constexpr void AddCode(std::array<Entry, kSize>& table, Code code, Entry entry) {
  const int spare_bits = std::countr_zero(kSize) - code.length;
  const int first = spare_bits >= 0 ? code.bits << spare_bits : code.bits >> -spare_bits;
  std::fill_n(table.begin() + first, 1 << std::max(spare_bits, 0), entry);
}

struct RunEntry {
  uint16_t length : 4;  // Zero where no code matches.
  uint16_t run : 12;
};
using RunTable = std::array<RunEntry, 1 << kLongestRunCode>;

constexpr RunTable MakeRunTable(Color color) {
  RunTable table{};
  for (uint16_t run = 0; run <= kLongestMakeUp; run += run < kMakeUpUnit ? 1 : kMakeUpUnit) {
    const Code code = run < kMakeUpUnit ? kTerminatingCodes[color][run] : MakeUpCode(color, run);
    AddCode(table, code, {code.length, run});
  }
  return table;
}
constexpr RunTable kRunTables[] = {MakeRunTable(kWhite), MakeRunTable(kBlack)};

enum class Mode : uint8_t { kVertical, kHorizontal, kPass, kExtension, kEndOfLine };

struct alignas(4) ModeEntry {
  Mode mode;
  uint8_t length;
  int8_t vertical_offset = 0;
};

// This many bits tell the modes apart.
constexpr int kModeBits = 7;
constexpr auto kModeTable = [] {
  std::array<ModeEntry, 1 << kModeBits> table{};
  for (int8_t offset = -kMaxVerticalOffset; offset <= kMaxVerticalOffset; ++offset) {
    const Code code = kVerticalCodes[offset + kMaxVerticalOffset];
    AddCode(table, code, {Mode::kVertical, code.length, offset});
  }
  AddCode(table, kHorizontalCode, {Mode::kHorizontal, kHorizontalCode.length});
  AddCode(table, kPassCode, {Mode::kPass, kPassCode.length});
  AddCode(table, kExtensionCode, {Mode::kExtension, kExtensionCode.length});
  AddCode(table, kEndOfLineCode, {Mode::kEndOfLine, kEndOfLineCode.length});
  return table;
}();

constexpr int32_t kInvalidRun = -1;

// Adds make-up codes and their terminating code to `start`, and gives the column in which the run
// ends. An unknown code stays unread.
[[gnu::always_inline]] inline int32_t KW_FaxReadRunLength(BitReader& source, Color color,
                                                          int32_t start) {
  for (int32_t end = start;;) {
    source.Refill();
    const RunEntry entry = kRunTables[color][source.Peek(kLongestRunCode)];
    if (entry.length == 0 || !source.SkipClamped(entry.length)) return kInvalidRun;
    if (__builtin_add_overflow(end, entry.run, &end)) return kInvalidRun;
    if (entry.run < kMakeUpUnit) return end;
  }
}

// Takes the bits up to and including the next 1. False when the data ends first.
bool SkipPastNextOne(BitReader& source) {
  for (source.Refill(); !source.AtEnd(); source.Refill()) {
    const int zeros = std::countl_zero(source.Peek(32));
    if (zeros < 32) return source.SkipClamped(zeros + 1);
    source.SkipClamped(zeros);
  }
  return false;
}

}  // namespace

void KW_FaxSkipEndOfLine(BitReader& source) {
  source.Refill();
  if (source.Peek(kEndOfLineCode.length - 1) == 0) SkipPastNextOne(source);
}

void KW_FaxDecode1DRow(BitReader& source, ChangeList& row) {
  BitReader bits = source;
  ChangeWriter changes = row.BeginRow();
  const int32_t width = row.width();
  int32_t a0 = 0;
  Color color = kWhite;
  int32_t a1;
  while ((a1 = KW_FaxReadRunLength(bits, color, a0)) != kInvalidRun && a1 < width) {
    changes.Add(a1);
    a0 = a1;
    color = Opposite(color);
  }
  source = bits;
  if (a1 == kInvalidRun) {
    if (color == kBlack) changes.Add(a0);
    // Only an end-of-line code has so many zeros in valid data: resume after it.
    SkipPastNextOne(source);
  }
  row.EndRow(changes);
}

void KW_FaxDecode2DRow(BitReader& source, const ChangeList& reference, ChangeList& row) {
  BitReader bits = source;
  ChangeWriter changes = row.BeginRow();
  ReferenceCursor above(reference);
  const int32_t width = row.width();
  // The imaginary pixel before the row counts as column 0: only the cursor needs the difference.
  int32_t a0 = 0;
  Color color = kWhite;
  // Ends the current run. False when that also ends the row.
  const auto end_run = [&](int64_t column) {
    if (column < a0) return false;
    a0 = static_cast<int32_t>(std::min<int64_t>(column, width));
    if (a0 == width) return false;
    changes.Add(a0);
    color = Opposite(color);
    return true;
  };

  for (;;) {
    if (bits.available() < kEndOfLineCode.length) bits.Refill();
    // V0, the single bit 1, outnumbers all other codes.
    if (bits.Peek(1) != 0) {
      bits.Skip(1);
      if (!end_run(above.b1())) break;
      above.MoveToB1();
      continue;
    }
    const ModeEntry entry = kModeTable[bits.Peek(kModeBits)];
    if (!bits.SkipClamped(entry.length) || entry.mode == Mode::kEndOfLine) break;
    if (entry.mode == Mode::kVertical) {
      if (!end_run(int64_t{above.b1()} + entry.vertical_offset)) break;
      above.MoveChangingColor(a0);
    } else if (entry.mode == Mode::kHorizontal) {
      const int32_t a1 = KW_FaxReadRunLength(bits, color, a0);
      if (a1 == kInvalidRun) break;
      const int32_t a2 = KW_FaxReadRunLength(bits, Opposite(color), a1);
      if (!end_run(a1) || !end_run(a2)) break;
      above.MoveKeepingColor(a0);
    } else if (entry.mode == Mode::kPass) {
      a0 = above.b2();
      if (a0 == width) break;
      above.MoveKeepingColor(a0);
    }
  }
  if (color == kBlack) changes.Add(a0);
  row.EndRow(changes);
  source = bits;
}

}  // namespace codec::fax
