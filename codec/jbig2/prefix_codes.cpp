/*
 * Builds canonical prefix codes from lists of code lengths and decodes with them.
 * KW_Jbig2AssignPrefixCodes sorts the entries by length and index, and PrefixCodes::Decode finds
 * an entry by counting, with no stored code words. DecodeSymbolIdTable uses both twice over: it
 * reads a small code for run lengths, decodes the symbols' lengths with that, and assigns the
 * final codes from them.
 */
#include "codec/jbig2/prefix_codes.h"

#include <algorithm>
#include <numeric>

namespace codec::jbig2 {
namespace {

// Run codes below kFirstRepeatCode are themselves a length. The others repeat one.
struct RepeatCode {
  uint32_t extra_bits;
  uint32_t least_count;
  bool repeats_previous;
};
constexpr uint32_t kFirstRepeatCode = 32;
constexpr RepeatCode kRepeatCodes[] = {{2, 3, true}, {3, 3, false}, {7, 11, false}};
constexpr uint32_t kRunCodeLengthBits = 4;

std::optional<PrefixCodes> ReadRunCodes(CJBig2_Module& module, KW_Jbig2BitStream& stream) {
  std::array<uint8_t, kFirstRepeatCode + std::size(kRepeatCodes)> lengths;
  // Checked once for the whole list: 35 lengths of 4 bits need 140 bits.
  if (stream.BitsLeft() < lengths.size() * kRunCodeLengthBits) return std::nullopt;
  for (uint8_t& length : lengths)
    length = static_cast<uint8_t>(stream.ReadBits(kRunCodeLengthBits));
  return KW_Jbig2AssignPrefixCodes(module, lengths);
}

}  // namespace

std::optional<uint32_t> PrefixCodes::Decode(KW_Jbig2BitStream& stream) const {
  const uint32_t bits = stream.PeekBits();
  // Bounded by the bits left, so a code is not matched against bits behind the end of the data.
  const uint32_t longest = std::min(kMaxPrefixLength, stream.BitsLeft());
  uint32_t first_code = 0;
  uint32_t first_entry = 0;
  for (uint32_t length = 1; length <= longest; ++length) {
    const uint32_t count = count_of_length_[length];
    // The rank among the codes of this length. With lengths 1, 2, 2 and bits 10, length 1 gives
    // rank 1, which is not below its count of 1; first_code becomes 2 and first_entry 1, so length
    // 2 gives rank 0 and entry 1.
    const uint32_t rank = (bits >> (kMaxPrefixLength - length)) - first_code;
    if (rank < count) {
      stream.SkipBits(length);
      return entries_[first_entry + rank];
    }
    first_code = (first_code + count) * 2;
    first_entry += count;
  }
  return std::nullopt;
}

std::optional<PrefixCodes> KW_Jbig2AssignPrefixCodes(CJBig2_Module& module,
                                                     std::span<const uint8_t> lengths) {
  PrefixCodes codes(module);
  auto& counts = codes.count_of_length_;
  for (const uint8_t length : lengths) {
    if (length > kMaxPrefixLength) return std::nullopt;
    if (length != 0) ++counts[length];
  }
  std::array<uint32_t, kMaxPrefixLength + 1> next_entry;
  // Gives each length its first slot in entries_: counts 0, 1, 2 for lengths 0 to 2 give starts 0,
  // 0, 1. The last start plus the last count is the total.
  std::exclusive_scan(counts.begin(), counts.end(), next_entry.begin(), 0u);
  if (!codes.entries_.Extend(next_entry.back() + counts.back())) return std::nullopt;
  for (uint32_t index = 0; index < lengths.size(); ++index) {
    // Going through the indices in rising order keeps entries of equal length in index order,
    // which Decode relies on.
    if (lengths[index] != 0) codes.entries_[next_entry[lengths[index]]++] = index;
  }
  return codes;
}

std::optional<PrefixCodes> DecodeSymbolIdTable(CJBig2_Module& module, KW_Jbig2BitStream& stream,
                                               uint32_t symbol_count) {
  const std::optional<PrefixCodes> run_codes = ReadRunCodes(module, stream);
  Vector<uint8_t> lengths(module);
  if (!run_codes || !lengths.Extend(symbol_count)) return std::nullopt;

  for (uint32_t index = 0; index < symbol_count;) {
    const std::optional<uint32_t> code = run_codes->Decode(stream);
    if (!code) return std::nullopt;
    if (*code < kFirstRepeatCode) {
      lengths[index++] = static_cast<uint8_t>(*code);
      continue;
    }
    const RepeatCode& repeat = kRepeatCodes[*code - kFirstRepeatCode];
    // Code 33 followed by the extra bits 101 means 5 + 3 = 8 entries.
    const uint32_t count = stream.ReadBits(repeat.extra_bits) + repeat.least_count;
    // Index is below symbol_count here, so the subtraction cannot wrap, and the run stays inside
    // lengths.
    if (count > symbol_count - index) return std::nullopt;
    // Other runs just move on, so the elements they pass over must already be zero.
    if (repeat.repeats_previous && index > 0) {
      std::fill_n(&lengths[index], count, lengths[index - 1]);
    }
    index += count;
  }
  return KW_Jbig2AssignPrefixCodes(module, lengths);
}

}  // namespace codec::jbig2
