/*
 * Checks the run-length and ASCII85 encoders by comparing whole outputs, end marks included.
 */
#include <numeric>

#include "tests/codec/codec_test.h"

namespace test {
namespace {

using BasicEncoders = CodecTest;

TEST_F(BasicEncoders, RunLengthSplitsRunsAt128) {
  Bytes distinct(130);
  std::iota(distinct.begin(), distinct.end(), uint8_t{0});
  const Bytes first_128(distinct.begin(), distinct.end() - 2);
  // A length byte n above 128 repeats the next byte 257 - n times: 200 sevens become 0x81 for 128
  // and 0xB9 for 72.
  const std::pair<Bytes, Bytes> cases[] = {
      {{}, {0x80}},
      {{0x41}, {0, 0x41, 0x80}},
      {{1, 2, 2, 2, 3}, {0, 1, 0xFE, 2, 0, 3, 0x80}},
      {Bytes(200, 7), {0x81, 7, 0xB9, 7, 0x80}},
      {distinct, Join({{0x7F}, first_128, {1, 128, 129, 0x80}})},
  };
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(ToBytes(*modules_->basic_module()->EncodeRunLength(plain)), coded);
  }
}

TEST_F(BasicEncoders, Ascii85AbbreviatesWholeZeroGroupsAndBreaksLines) {
  // Six zeros make one whole group, z, and two bytes over, which take three characters. The line
  // breaks after 75 characters.
  const std::pair<Bytes, Bytes> cases[] = {
      {Bytes(6, 0), Text("z!!!~>")},
      {Text("Man"), Text("9jqo~>")},
      {Bytes(76 * 4, 0), Join({Bytes(75, 'z'), Text("\r\nz~>")})},
  };
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(ToBytes(*modules_->basic_module()->EncodeAscii85(plain)), coded);
  }
}

}  // namespace
}  // namespace test
