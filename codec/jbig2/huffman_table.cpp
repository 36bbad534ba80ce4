/*
 * Builds Huffman tables, from given lines or from the description in a segment, and decodes
 * numbers with them. A prefix code yields the index of a line, and the line says how many further
 * bits to read and what to add them to.
 */
#include "codec/jbig2/huffman_table.h"

#include <algorithm>

namespace codec::jbig2 {
namespace {

constexpr uint8_t kMaxRangeLength = 32;

}  // namespace

std::optional<KW_Jbig2HuffmanTable> KW_Jbig2HuffmanTable::FromLines(
    CJBig2_Module& module, std::span<const KW_Jbig2HuffmanLine> lines, bool has_out_of_band) {
  const auto count = static_cast<uint32_t>(lines.size());
  Vector<KW_Jbig2HuffmanLine> copy(module);
  Vector<uint8_t> lengths(module);
  if (!copy.Extend(count) || !lengths.Extend(count)) return std::nullopt;
  std::ranges::copy(lines, copy.begin());
  // Lengths keep the order of the lines, so the index of a code is also that of its line.
  std::ranges::transform(lines, lengths.begin(), &KW_Jbig2HuffmanLine::prefix_length);
  std::optional<PrefixCodes> codes = KW_Jbig2AssignPrefixCodes(module, lengths);
  if (!codes) return std::nullopt;
  return KW_Jbig2HuffmanTable(std::move(copy), std::move(*codes), has_out_of_band);
}

std::optional<KW_Jbig2HuffmanTable> KW_Jbig2HuffmanTable::FromSegment(CJBig2_Module& module,
                                                                      KW_Jbig2BitStream& stream) {
  uint8_t flags;
  int32_t low;
  int32_t high;
  if (!stream.ReadFields(flags, low, high)) return std::nullopt;
  const bool has_out_of_band = BitField(flags, 0);
  // Both widths are stored less one and so run from 1 to 8.
  const uint32_t prefix_bits = BitField(flags, 1, 3) + 1;
  const uint32_t range_bits = BitField(flags, 4, 3) + 1;

  Vector<KW_Jbig2HuffmanLine> lines(module);
  const auto add_line = [&](std::optional<uint32_t> prefix, uint32_t range, int64_t range_low) {
    return prefix && lines.Append({static_cast<uint8_t>(*prefix), static_cast<uint8_t>(range),
                                   static_cast<int32_t>(range_low)});
  };
  // 64 bits wide, since one line can span 2^32 values.
  int64_t next_low = low;
  do {
    const std::optional<uint32_t> prefix = stream.ReadAllBits(prefix_bits);
    const std::optional<uint32_t> range = stream.ReadAllBits(range_bits);
    // The range length is checked before it is used as a shift below.
    if (!range || *range > kMaxRangeLength || !add_line(prefix, *range, next_low)) {
      return std::nullopt;
    }
    next_low += int64_t{1} << *range;
  } while (next_low < high);

  // Decode finds these lines by position, so their order matters: lower range, upper range, then
  // out-of-band.
  if (!add_line(stream.ReadAllBits(prefix_bits), kMaxRangeLength, int64_t{low} - 1) ||
      !add_line(stream.ReadAllBits(prefix_bits), kMaxRangeLength, high) ||
      (has_out_of_band && !add_line(stream.ReadAllBits(prefix_bits), 0, 0))) {
    return std::nullopt;
  }
  return FromLines(module, lines, has_out_of_band);
}

Token KW_Jbig2HuffmanDecoder::Decode(const KW_Jbig2HuffmanTable& table, int32_t& value) {
  const std::optional<uint32_t> index = table.codes_.Decode(stream_);
  if (!index) return Token::kInvalid;
  if (*index == table.lower_range_line_ + 2) return Token::kOutOfBand;
  const KW_Jbig2HuffmanLine& line = table.lines_[*index];
  const int64_t offset = stream_.ReadBits(line.range_length);
  // The lower range counts downwards: from -10, an offset of 3 gives -13. The sum is formed in 64
  // bits because an offset may have 32.
  value =
      static_cast<int32_t>(line.range_low + (*index == table.lower_range_line_ ? -offset : offset));
  return Token::kNumber;
}

}  // namespace codec::jbig2
