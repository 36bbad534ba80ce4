#include "codec/fax/fax_decoder.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr int32_t kWidth = 16;
const std::string kEndOfLine = " 000000000001 ";

class Fax : public CodecTest {
 protected:
  // The rows up to the first that is missing, with # for each 0 bit.
  std::vector<std::string> Decode(const std::string& bits, KW_FaxParameters parameters,
                                  int32_t height) {
    const Bytes data = Bits(bits);
    const auto decoder = fax_.CreateDecoder(data, kWidth, height, parameters);
    std::vector<std::string> rows;
    for (int32_t y = 0; const uint8_t* row = decoder->GetRowData(y); ++y) {
      rows.emplace_back();
      for (int32_t x = 0; x < kWidth; ++x) rows.back() += GetBit(row, x) ? '.' : '#';
    }
    return rows;
  }

  ICodec_FaxModule& fax_ = *modules_->fax_module();
};

TEST_F(Fax, DamageEndsTheRow) {
  // White 3, black 2, and on to the end.
  const std::string first_row = "001 1000 11 1 ";
  const std::pair<std::string, const char*> second_rows[] = {
      {"1 1 1", "...##..........."},
      {"0000001111 1 0000001000 1 1", "...##..........."},  // Extensions are passed over.
      {"1 0001 1", "...#############"},                     // A pass in black.
      {"011 0000010 1 1", "................"},              // VR1, then VL3 behind it.
      {"001 0111 000000001 1", "................"},         // No such run.
      {"1 001 0011 0001", "...#####........"},              // The data ends in the second run.
      {"001 0111 0000001111 11", "..##############"},       // A run beyond the row.
  };
  for (const auto& [bits, row] : second_rows) {
    EXPECT_THAT(Decode(first_row + bits, {.k = -1}, 2), ElementsAre("...##...........", row))
        << bits;
  }
}

TEST_F(Fax, ARunThatOverflowsEndsTheRow) {
  // White 2 and black 5; then two make-up codes of 2560 to every three bytes.
  Bytes data = Bits("0111 0011");
  for (int i = 0; i < INT32_MAX / 2560 / 2 + 9; ++i) data.insert(data.end(), {0x01, 0xF0, 0x1F});
  const auto decoder = fax_.CreateDecoder(data, 64, 1, {});
  EXPECT_EQ(RowOf(*decoder, 0), (Bytes{0xC1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_LT(decoder->GetSourceBytesUsed(), std::ssize(data) - 9);
}

TEST_F(Fax, EndOfLineCodesFrameTheRows) {
  const std::string row = "1000 11 01000";
  const char* const pixels = "...##...........";
  EXPECT_THAT(Decode("0000" + kEndOfLine + row + kEndOfLine + row, {}, 9),
              ElementsAre(pixels, pixels));
  // A short row does not cost the next one.
  EXPECT_THAT(Decode("0111 10" + kEndOfLine + row, {}, 9), ElementsAre("..###...........", pixels));
  // Ten zeros are no end of line, but a code that is not known.
  EXPECT_THAT(Decode("00000000001" + row, {}, 9), ElementsAre("................", pixels));
  // The end of a block reads as one more row.
  EXPECT_THAT(Decode("001 1000 11 1" + kEndOfLine + kEndOfLine, {.k = -1}, 9),
              ElementsAre(pixels, "................"));
  EXPECT_THAT(Decode("1" + row + "0 111", {.k = 2, .black_is_1 = true}, 9),
              ElementsAre("###..###########", "###..###########"));
}

TEST_F(Fax, AlignmentThatTheDataLacksIsGivenUp) {
  // Had it stayed on, the zeros that start the last row would have been taken for padding.
  EXPECT_THAT(Decode("1 1 1 1 1 1 001 1000 11 1", {.k = -1, .byte_align = true}, 7).back(),
              "...##...........");
}

TEST_F(Fax, ColumnsAndRowsReplaceTheSizeAndBadSizesAreRefused) {
  const Bytes data = Bits("1 1");
  const auto decoder = fax_.CreateDecoder(data, 5, 5, {.k = -1, .columns = 1000, .rows = 2});
  EXPECT_EQ(RowOf(*decoder, 1), Bytes(128, 0xFF));
  EXPECT_EQ(decoder->GetHeight(), 2);
  EXPECT_EQ(decoder->GetSourceBytesUsed(), 1);
  EXPECT_FALSE(fax_.CreateDecoder(data, -1, 1, {}));
  EXPECT_FALSE(fax_.CreateDecoder(data, 1, 1, {.rows = -1}));
  EXPECT_FALSE(fax_.EncodeG4(data, 9, 1, 1));
  EXPECT_FALSE(fax_.EncodeG4(data, 8, INT32_MAX, INT32_MAX));
  EXPECT_EQ(ToBytes(*fax_.EncodeG4(Bytes{0x80}, 1, 1, 1)), Bytes{0x80});
}

TEST_F(Fax, WholeImagesStartAndEndAtAnyBit) {
  const Bytes data = Bits("11111 001 1000 0000101 1 1" + kEndOfLine + kEndOfLine);
  Bytes image(4);
  uint64_t position = 5;
  ASSERT_TRUE(KW_FaxDecodeG4Image(data, &position, image, 14, 2, 0));
  EXPECT_EQ(image, Bits("11100000000000 11 11100000000000 11"));
  EXPECT_EQ(position, 21u);
  EXPECT_FALSE(KW_FaxDecodeG4Image(data, &position, image, 14, 3, 0));
}

TEST_F(Fax, NoiseSurvivesEncodingAtEveryWidthAroundAWord) {
  for (int32_t width = 55; width <= 137; ++width) {
    const int32_t pitch = (width + 7) / 8, height = 20;
    Bytes rows = Noise(pitch * height), decoded(rows.size());
    const auto coded = fax_.EncodeG4(rows, width, height, pitch);
    uint64_t position = 0;
    ASSERT_TRUE(KW_FaxDecodeG4Image(*coded, &position, decoded, width, height, 0));
    for (int32_t y = 1; y <= height; ++y) rows[y * pitch - 1] |= 0xFF >> ((width - 1) % 8 + 1);
    EXPECT_EQ(decoded, rows) << width;
  }
}

}  // namespace
}  // namespace test
