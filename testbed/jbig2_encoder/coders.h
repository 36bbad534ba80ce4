// The entropy coders: plain bits, the MQ coder and Huffman tables.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "codec/jbig2/huffman_table.h"
#include "testbed/jbig2_encoder/picture.h"

namespace jbig2_encoder {

// Nothing stands for out-of-band.
using Number = std::optional<int>;

// The bits needed to number `count` things.
int BitsFor(size_t count);

class BitWriter {
 public:
  BitWriter& Put(uint32_t value, int bits);
  // Starts with the next whole byte.
  BitWriter& Append(const Bytes& more);
  void Align() { free_bits_ = 0; }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  int free_bits_ = 0;
};

struct Context {
  uint8_t index = 0;
  uint8_t mps = 0;
};
// Large enough for every use.
struct Contexts : std::vector<Context> {
  Contexts() : vector(1 << 16) {}
};

// T.88 E.2, A.2 and A.3.
class MqEncoder {
 public:
  void Put(Context& context, int bit);
  void PutNumber(Contexts& contexts, Number number);
  void PutId(Contexts& contexts, int id, int bits);
  // Ends with the marker, and leaves out the 0x7FFF pairs that it makes redundant.
  Bytes Finish();

 private:
  void PutByte();

  Bytes bytes_ = {0};  // The first is not part of the output.
  uint32_t a_ = 0x8000;
  uint32_t c_ = 0;
  int count_ = 12;
};

// The canonical code of each entry (T.88 B.3).
std::vector<uint32_t> AssignCodes(const std::vector<int>& lengths);

class HuffmanTable {
 public:
  // Table B.`number`.
  static HuffmanTable Standard(int number);
  // A table for any number; different seeds give different codes.
  static HuffmanTable Custom(int seed, bool has_out_of_band);

  void Put(BitWriter& out, Number number) const;
  // The data of a tables segment.
  Bytes ToSegment() const;

 private:
  std::vector<codec::jbig2::KW_Jbig2HuffmanLine> lines_;
  bool has_out_of_band_ = false;
};

}  // namespace jbig2_encoder
