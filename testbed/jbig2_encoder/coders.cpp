/*
 * Writes plain bits, Huffman codes and arithmetic-coded numbers. Huffman tables write through a
 * BitWriter, while the MQ encoder keeps its own bytes and adapts the contexts passed to it. Its
 * Finish flushes the registers and so comes last.
 */
#include "testbed/jbig2_encoder/coders.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "codec/jbig2/probability_table.h"
#include "codec/jbig2/standard_tables.h"

namespace jbig2_encoder {

int BitsFor(size_t count) {
  int bits = 0;
  while (size_t{1} << bits < count) ++bits;
  return bits;
}

// Writes the highest bit first and adds a byte only when a bit needs it: Put(5, 3) on an empty
// writer leaves 0xA0 and five free bits.
BitWriter& BitWriter::Put(uint32_t value, int bits) {
  while (bits-- > 0) {
    if (free_bits_ == 0) {
      bytes_.push_back(0);
      free_bits_ = 8;
    }
    bytes_.back() |= (value >> bits & 1) << --free_bits_;
  }
  return *this;
}

BitWriter& BitWriter::Append(const Bytes& more) {
  Align();
  for (const uint8_t byte : more) bytes_.push_back(byte);
  return *this;
}

// Narrows the interval of base c_ and size a_. The less probable bit gets qe, unless the rest is
// smaller: 0x8000 less 0x5601 leaves 0x29FF, so there the more probable bit takes 0x5601.
void MqEncoder::Put(Context& context, int bit) {
  const auto& estimate = codec::jbig2::kProbabilityTable[context.index];
  const bool more_probable = bit == context.mps;
  a_ -= estimate.qe;
  if (more_probable == (a_ >= estimate.qe)) {
    c_ += estimate.qe;
  } else {
    a_ = estimate.qe;
  }
  if (a_ >= 0x8000) return;
  context.index = more_probable ? estimate.next_after_mps : estimate.next_after_lps;
  context.mps ^= !more_probable && estimate.lps_switches;
  while (a_ < 0x8000) {
    a_ <<= 1;
    c_ <<= 1;
    if (--count_ == 0) PutByte();
  }
}

// A carry goes into the last byte unless that is 0xFF. After 0xFF only 7 new bits follow, leaving
// the next byte's top bit for the carry.
void MqEncoder::PutByte() {
  constexpr uint32_t kCarry = 1 << 27;
  if (bytes_.back() != 0xFF && c_ >= kCarry) {
    ++bytes_.back();
    c_ -= kCarry;
  }
  count_ = bytes_.back() == 0xFF ? 7 : 8;
  bytes_.push_back(static_cast<uint8_t>(c_ >> (27 - count_)));
  c_ &= (kCarry >> count_) - 1;
}

// Sends a sign, a prefix that selects a size, and the rest: 25 becomes sign 0, prefix 110 and 5 in
// six bits, after 4 and 16 are taken off. Out-of-band is a negative zero.
void MqEncoder::PutNumber(Contexts& contexts, Number number) {
  uint32_t previous = 1;
  const auto put = [&](uint32_t value, int bits) {
    while (bits-- > 0) {
      const int bit = value >> bits & 1;
      Put(contexts[previous], bit);
      previous = previous < 256 ? previous * 2 + bit : ((previous * 2 + bit) & 511) | 256;
    }
  };
  put(!number || *number < 0, 1);
  uint32_t magnitude = std::abs(number.value_or(0));
  for (const int bits : {2, 4, 6, 8, 12}) {
    const bool fits = magnitude < 1u << bits;
    put(!fits, 1);
    if (fits) return put(magnitude, bits);
    magnitude -= 1 << bits;
  }
  put(magnitude, 32);
}

// The leading 1 keeps prefixes of different lengths apart: id 5 in three bits uses contexts 1, 3
// and 6.
void MqEncoder::PutId(Contexts& contexts, int id, int bits) {
  const int marked = id | 1 << bits;
  while (bits-- > 0) Put(contexts.at(marked >> (bits + 1)), marked >> bits & 1);
}

Bytes MqEncoder::Finish() {
  const uint32_t limit = c_ + a_;
  c_ |= 0xFFFF;
  if (c_ >= limit) c_ -= 0x8000;
  for (int i = 0; i < 2; ++i) {
    c_ <<= count_;
    PutByte();
  }
  if (bytes_.back() != 0xFF) bytes_.push_back(0xFF);
  while (bytes_.size() > 3 && bytes_.end()[-2] == 0x7F && bytes_.end()[-3] == 0xFF) {
    bytes_.resize(bytes_.size() - 2);
  }
  bytes_.push_back(0xAC);
  return Bytes(bytes_.begin() + 1, bytes_.end());
}

// Codes count up within a length and double for the next: lengths 2, 1, 2 give binary 10, 0 and
// 11.
std::vector<uint32_t> AssignCodes(const std::vector<int>& lengths) {
  std::vector<uint32_t> codes(lengths.size());
  uint32_t next = 0;
  for (int length = 1; length <= 32; ++length, next *= 2) {
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (lengths[i] == length) codes[i] = next++;
    }
  }
  return codes;
}

HuffmanTable HuffmanTable::Standard(int number) {
  const auto standard = LinesOf(static_cast<codec::jbig2::StandardTable>(number - 1));
  HuffmanTable table;
  table.lines_.assign(standard.lines.begin(), standard.lines.end());
  table.has_out_of_band_ = standard.has_out_of_band;
  return table;
}

HuffmanTable HuffmanTable::Custom(int seed, bool has_out_of_band) {
  HuffmanTable table;
  const int low = -1 - seed;
  table.lines_ = {{2, 1, low},     {0, 0, low + 2},  {3, 0, low + 3},
                  {2, 3, low + 4}, {3, 32, low - 1}, {3, 32, low + 12}};
  table.lines_[1].prefix_length = has_out_of_band ? 4 : 3;
  if (has_out_of_band) table.lines_.push_back({4, 0, 0});
  table.has_out_of_band_ = has_out_of_band;
  return table;
}

void HuffmanTable::Put(BitWriter& out, Number number) const {
  std::vector<int> lengths;
  for (const auto& line : lines_) lengths.push_back(line.prefix_length);
  const std::vector<uint32_t> codes = AssignCodes(lengths);
  const size_t lower_range = lines_.size() - 2 - has_out_of_band_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lengths[i] == 0 || number.has_value() == (i == lower_range + 2)) continue;
    int64_t offset = number ? int64_t{*number} - lines_[i].range_low : 0;
    // The lower range counts downwards: from a range_low of -2, the number -5 has the offset 3.
    if (i == lower_range) offset = -offset;
    if (offset < 0 || offset >> lines_[i].range_length != 0) continue;
    out.Put(codes[i], lengths[i]).Put(static_cast<uint32_t>(offset), lines_[i].range_length);
    return;
  }
  throw std::invalid_argument("the table has no code for " + std::to_string(number.value_or(0)));
}

Bytes HuffmanTable::ToSegment() const {
  constexpr int kPrefixBits = 5;
  constexpr int kRangeBits = 5;
  const size_t lower_range = lines_.size() - 2 - has_out_of_band_;
  BitWriter out;
  out.Put(kRangeBits - 1, 4).Put(kPrefixBits - 1, 3).Put(has_out_of_band_, 1);
  // The lines' starts are not written apart from these limits, so the ordinary lines have to
  // follow one another without gaps.
  out.Put(lines_[0].range_low, 32).Put(lines_[lower_range + 1].range_low, 32);
  for (size_t i = 0; i < lines_.size(); ++i) {
    out.Put(lines_[i].prefix_length, kPrefixBits);
    if (i < lower_range) out.Put(lines_[i].range_length, kRangeBits);
  }
  return out.bytes();
}

}  // namespace jbig2_encoder
