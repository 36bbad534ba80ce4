/*
 * Runs LZW and Flate data through the Flate module, in one piece with DecodeFlateOrLzw and row by
 * row with CreateDecoder. LZW and damaged input is spelled out code by code or byte by byte, and
 * the rest is made by the module's own encoder. Decode turns a refusal into nullopt, which keeps
 * it apart from an empty result.
 */
#include <bitset>

#include "tests/codec/codec_test.h"

namespace test {
namespace {

class Flate : public CodecTest {
 protected:
  Bytes Deflate(const Bytes& plain) { return ToBytes(*flate_.Encode(plain)); }

  std::optional<Bytes> Decode(const Bytes& coded, const KW_FlateOrLzwOptions& options) {
    const auto stream = flate_.DecodeFlateOrLzw(coded, options);
    if (!stream) return std::nullopt;
    // Reads the byte just behind the data, which the decoder has to provide and set to zero.
    EXPECT_EQ(*stream->data.end(), 0);
    return ToBytes(stream->data);
  }

  ICodec_FlateModule& flate_ = *modules_->flate_module();
};

// Fits while the decoder's codes stay nine bits wide, so keep the lists short.
Bytes NineBitCodes(std::initializer_list<unsigned> codes) {
  std::string digits;
  for (const unsigned code : codes) digits += std::bitset<9>(code).to_string();
  return Bits(digits);
}

TEST_F(Flate, LzwCodes) {
  // 256 clears the table, 257 ends the data and 258 is the first free code. In a, 258, 259 each
  // later code names the string being made: a, aa, aaa.
  const std::pair<Bytes, std::optional<Bytes>> cases[] = {
      {NineBitCodes({256, 'a', 'b', 258, 257, 'c'}), Text("abab")},
      {NineBitCodes({'a', 258, 259}), Text("aaaaaa")},
      {NineBitCodes({'a', 'b', 256, 'c', 'd', 258}), Text("abcdcd")},
      // A code beyond the table counts as the next free one, but no string may follow it.
      {NineBitCodes({'a', 300, 'b', 258}), Text("aaabaa")},
      {NineBitCodes({'a', 300, 258, 'b'}), Text("aaaaa")},
      {NineBitCodes({258}), std::nullopt},
      {NineBitCodes({'a', 256, 258}), std::nullopt},
      {NineBitCodes({256, 257}), std::nullopt},
      {{'a'}, std::nullopt},
  };
  for (const auto& [coded, plain] : cases) EXPECT_EQ(Decode(coded, {.lzw = true}), plain);
  // The five codes up to 257 take 45 bits, so 6 bytes; the c behind them isn't counted.
  EXPECT_EQ(flate_.DecodeFlateOrLzw(cases[0].first, {.lzw = true})->source_bytes_used, 6);
}

TEST_F(Flate, LzwGoesOnWithAFullTable) {
  // Every code is the next free one, so that each string is a byte longer than the last.
  std::string digits = std::bitset<9>('x').to_string();
  size_t size = 1;
  for (unsigned step = 258; step < 4100; ++step) {
    // 4095 is the last code of twelve bits; once the table is full, it is repeated.
    const unsigned code = std::min(step, 4095u);
    // Without early change the width grows when a code needs it: 511 takes nine bits, 512 ten.
    digits += std::bitset<12>(code).to_string().substr(12 - std::bit_width(code));
    // Code 258 stands for 2 bytes, 259 for 3.
    size += code - 256;
  }
  EXPECT_TRUE(Decode(Bits(digits), {.lzw = true, .early_change = false}) == Bytes(size, 'x'));
}

TEST_F(Flate, AnyEstimateGivesTheWholeResult) {
  for (const Bytes& plain : {Bytes(), Bytes(300'000, 1), Noise(1024)}) {
    const Bytes coded = Deflate(plain);
    for (const uint32_t estimate : {0u, 1u, 1023u, 1024u, UINT32_MAX}) {
      EXPECT_TRUE(Decode(coded, {.estimated_size = estimate}) == plain) << estimate;
    }
    EXPECT_EQ(flate_.DecodeFlateOrLzw(Join({coded, Text("more")}))->source_bytes_used,
              std::ssize(coded));
  }
}

TEST_F(Flate, DamagedDataGivesItsGoodPrefix) {
  // A stored block, then one of a kind that does not exist.
  const Bytes coded = {0x78, 0x01, 0x00, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c', 0x07, 0, 0};
  EXPECT_EQ(Decode(coded, {}), Text("abc"));
  // Rows of two bytes: ab, then c with a zero for what is lacking, then zeros.
  const auto decoder = flate_.CreateDecoder(coded, 2, 3, 1, 8);
  EXPECT_EQ(RowOf(*decoder, 1), (Bytes{'c', 0}));
  EXPECT_EQ(RowOf(*decoder, 2), (Bytes{0, 0}));
}

TEST_F(Flate, Predictors) {
  // Sums wrap within the width of a sample: in 16 bits 0xFFFF + 2 is 1, and in 4 bits 0xF + 2 is
  // 1. With three columns, a last row one byte short is completed from the row above, and one two
  // bytes short is dropped.
  const std::tuple<KW_PredictorParameters, Bytes, std::optional<Bytes>> cases[] = {
      {{9, -1, -1, -1}, {1, 2}, Bytes{1, 2}},
      {{2, 1, 16, 2}, {0xFF, 0xFF, 0, 2, 9}, Bytes{0xFF, 0xFF, 0, 1, 9}},
      {{2, 1, 4, 3}, {0xF2, 0x3A}, Bytes{0xF1, 0x4A}},
      {{2, 1, 12, 2}, {0x0F, 0xFF, 0x02}, Bytes{0x0F, 0xF0, 0x01}},
      {{2, 0, 8, 5}, {1, 2}, Bytes{1, 2}},
      // An unknown filter, and a last row that lacks one byte or more.
      {{10, 1, 8, 3}, {7, 1, 2, 3, 2, 1, 1}, Bytes{1, 2, 3, 2, 3, 3}},
      {{10, 1, 8, 3}, {1, 1, 2, 3, 2, 1}, Bytes{1, 3, 6}},
      {{10, 1, 8, 0}, {1, 2}, Bytes{}},
      {{10, -1, 8, -1}, {1}, std::nullopt},
      {{2, 0x10000, 16, 0x10000}, {1}, std::nullopt},
  };
  for (const auto& [predictor, filtered, plain] : cases) {
    EXPECT_EQ(Decode(Deflate(filtered), {.predictor = predictor}), plain);
  }
}

TEST_F(Flate, RowsAreTheSameAfterARestart) {
  const Bytes coded = Deflate({2, 1, 2, 3, 2, 1, 1, 1});
  // The predictor has the image's shape, or rows of its own.
  const auto same_shape = flate_.CreateDecoder(coded, 3, 2, 1, 8, {12});
  const auto own_shape = flate_.CreateDecoder(coded, 2, 3, 1, 8, {12, 1, 8, 3});
  // The second round goes back to row 0. The row kept for the predictor must start from zeros
  // again, or the old 2, 3, 4 would be added to 1, 2, 3.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(RowOf(*same_shape, 0), (Bytes{1, 2, 3}));
    EXPECT_EQ(RowOf(*same_shape, 1), (Bytes{2, 3, 4}));
    EXPECT_EQ(RowOf(*own_shape, 0), (Bytes{1, 2}));
    EXPECT_EQ(RowOf(*own_shape, 1), (Bytes{3, 2}));
  }
  EXPECT_EQ(same_shape->GetSourceBytesUsed(), std::ssize(coded));
  EXPECT_FALSE(flate_.CreateDecoder(coded, 0x40000000, 1, 4, 8));
  EXPECT_FALSE(flate_.CreateDecoder(coded, -1, 1, -1, 8));
  EXPECT_FALSE(flate_.CreateDecoder(coded, 1, 1, 1, 8, {2, 1, 8, -1}));
}

}  // namespace
}  // namespace test
