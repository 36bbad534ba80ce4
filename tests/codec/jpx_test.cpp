/*
 * Decodes JPEG 2000 samples into a buffer that starts as all 0x55, so a test can tell which bytes
 * were written. A refused argument must leave the buffer alone, while a decode that fails on
 * damaged data turns all of it white.
 */
#include "tests/codec/codec_test.h"

namespace test {
namespace {

class Jpx : public CodecTest {
 protected:
  // Two spare bytes behind the pixels of each row show whether padding is touched.
  static constexpr int32_t kPitch = 3 * kSampleWidth + 2;

  ICodec_JpxModule& jpx_ = *modules_->jpx_module();
  Bytes pixels_ = Bytes(kPitch * kSampleHeight, 0x55);
  // Entry i is the byte offset of channel i, so pixels come out blue first.
  const Bytes reversed_ = {2, 1, 0};
};

TEST_F(Jpx, ChannelsGoToTheirOffsets) {
  const Bytes file = Sample("jpx/rgb.j2k"), ppm = Sample("picture.ppm");
  const auto decoder = jpx_.CreateDecoder(file);
  EXPECT_THAT(jpx_.ReadImageInfo(*decoder), testing::FieldsAre(kSampleWidth, kSampleHeight, 3, 0));
  ASSERT_TRUE(jpx_.Decode(*decoder, pixels_, kPitch, false, reversed_));
  EXPECT_EQ(Bytes(pixels_.end() - 5, pixels_.end()),
            Join({Bytes(ppm.rbegin(), ppm.rbegin() + 3), {0x55, 0x55}}));
}

TEST_F(Jpx, APaletteAppliesOnlyWithTranslation) {
  const Bytes file = Sample("jpx/palette.jp2");
  const auto decoder = jpx_.CreateDecoder(file);
  CKW_DIBAttribute attribute;
  EXPECT_THAT(jpx_.ReadImageInfo(*decoder, &attribute),
              testing::FieldsAre(kSampleWidth, kSampleHeight, 1, 3));
  EXPECT_FLOAT_EQ(attribute.aspect_ratio, 1.5f);
  ASSERT_TRUE(jpx_.Decode(*decoder, pixels_, kPitch, false, Bytes{0}));
  const uint8_t index = pixels_[kSampleWidth - 1];
  ASSERT_TRUE(jpx_.Decode(*decoder, pixels_, kPitch, true, reversed_));
  // The palette turns index i into 255 - i, i and i / 2, seen here in reverse: index 100 gives 50,
  // 100, 155.
  EXPECT_THAT(Bytes(&pixels_[kPitch - 5], &pixels_[kPitch - 2]),
              testing::ElementsAre(index / 2, index, 255 - index));
}

TEST_F(Jpx, ArgumentsThatDoNotFitWriteNothing) {
  const Bytes file = Sample("jpx/rgb.j2k"), before = pixels_;
  EXPECT_FALSE(jpx_.CreateDecoder(std::span(file).first(11)));
  const auto decoder = jpx_.CreateDecoder(file);
  // This image has no palette to translate with. The calls after it have a pitch one byte short of
  // a row, a pitch too long for the buffer, too few offsets, and an offset outside the three-byte
  // pixel.
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch, /*translate_color=*/true, reversed_));
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch - 3, false, reversed_));
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch + 1, false, reversed_));
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch, false, Bytes{0, 1}));
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch, false, Bytes{0, 1, 3}));
  EXPECT_EQ(pixels_, before);
}

TEST_F(Jpx, RefusesMoreTilesThanTheDataCanHold) {
  Bytes file = Sample("jpx/rgb.j2k");
  constexpr size_t kHeightOffset = 12;
  // The tile size in the header stays as it is, so a height 1000 times larger calls for far more
  // tiles than the file has data for.
  StoreBigEndian(&file[kHeightOffset], kSampleHeight * 1000);
  EXPECT_FALSE(jpx_.CreateDecoder(file));
}

TEST_F(Jpx, AFailedDecodeIsWhiteAndFalse) {
  const Bytes file = Sample("jpx/rgb.j2k");
  // Half the file still holds the header, so creation succeeds and the failure shows only in
  // Decode.
  const auto decoder = jpx_.CreateDecoder(std::span(file).first(file.size() / 2));
  EXPECT_FALSE(jpx_.Decode(*decoder, pixels_, kPitch, false, reversed_));
  EXPECT_EQ(pixels_, Bytes(pixels_.size(), 0xFF));
}

}  // namespace
}  // namespace test
