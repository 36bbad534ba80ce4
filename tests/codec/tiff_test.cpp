/*
 * Drives the TIFF module through a memory stream: selecting and decoding frames, appending to an
 * existing file, and carrying tags over from one file to another. Reading a frame's information
 * also selects that frame for the decoding that follows. Decoders work on the fixture's stream, so
 * the stream has to outlive them.
 */
#include <cstring>

#include "core/memory_stream.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using enum KW_BitmapFormatCode;

class Tiff : public CodecTest {
 protected:
  // Appends to whatever the stream already holds, so a test that wants a second file needs a new
  // stream first.
  ICodec_TiffModule::Context Open(const Bytes& file) {
    stream_->Append(file.data(), static_cast<int32_t>(file.size()));
    return tiff_.CreateDecoder(*stream_);
  }

  ICodec_TiffModule& tiff_ = *modules_->tiff_module();
  KW_StreamPtr<IKW_MemoryStream> stream_ = NewMemoryStream(/*single_block=*/false);
};

TEST_F(Tiff, SelectsFramesAndWantsAFittingBitmap) {
  const auto context = Open(Sample("tiff/pages.tif"));
  EXPECT_EQ(tiff_.GetFrameCount(*context), 3);
  // 0x10000 cut to 16 bits would be 0, which is a frame that exists.
  for (const int32_t missing : {-1, 3, 0x10000})
    EXPECT_FALSE(tiff_.ReadFrameInfo(*context, missing));
  EXPECT_THAT(*tiff_.ReadFrameInfo(*context, 2),
              testing::FieldsAre(kSampleWidth, kSampleHeight, 1, 1));
  // Frame 0 is read last on purpose, as the decoding below works on the frame selected here.
  EXPECT_THAT(*tiff_.ReadFrameInfo(*context, 0),
              testing::FieldsAre(kSampleWidth, kSampleHeight, 3, 8));
  EXPECT_FALSE(tiff_.Decode(*context, *NoiseBitmap(kSampleWidth, kSampleHeight, kRgb24)));
  EXPECT_FALSE(tiff_.Decode(*context, *NoiseBitmap(kSampleWidth, kSampleHeight + 1, kRgb32)));
  EXPECT_TRUE(tiff_.Decode(*context, *NoiseBitmap(kSampleWidth, kSampleHeight, kRgb32)));
}

TEST_F(Tiff, StraightAlphaSurvivesAppendingAndPaddedRows) {
  const auto first = NoiseBitmap(3, 3, kIndexed8), second = NoiseBitmap(5, 4, kArgb32);
  ASSERT_TRUE(tiff_.EncodeAll(*stream_, std::array<const CKW_DIBSource*, 1>{first.get()}));
  auto encoder = tiff_.CreateEncoder(*stream_, 1);
  // A refused bitmap must leave the encoder usable for the next frame.
  EXPECT_FALSE(tiff_.EncodeFrame(*encoder, *NoiseBitmap(1, 1, kMask1)));
  ASSERT_TRUE(tiff_.EncodeFrame(*encoder, *second));
  // The encoder has to be finished before a decoder opens the same stream.
  tiff_.DestroyEncoder(std::move(encoder));

  const auto context = tiff_.CreateDecoder(*stream_);
  // Five pixels of 4 bytes take 20 bytes, so a pitch of 28 leaves 8 bytes of padding. A decoder
  // that ignored the pitch would misplace each row after the first, and the comparison covers the
  // 20 pixel bytes alone.
  const auto padded = CKW_DIBitmap::New(5, 4, kArgb32, nullptr, /*pitch=*/28);
  ASSERT_TRUE(tiff_.ReadFrameInfo(*context, 1) && tiff_.Decode(*context, *padded));
  for (int32_t y = 0; y < 4; ++y)
    EXPECT_EQ(std::memcmp(padded->GetRowData(y), second->GetRowData(y), 20), 0);
}

TEST_F(Tiff, ExifTagsAreReadAndTheResolutionWrittenAsStored) {
  using enum KW_ExifTag;
  CKW_DIBExif exif;
  CKW_DIBAttribute attribute;
  auto context = Open(Sample("tiff/pages.tif"));
  // Reading has to work with an attribute that has not been given a place for tags.
  EXPECT_TRUE(tiff_.ReadFrameInfo(*context, 0, &attribute));
  attribute.exif = &exif;
  ASSERT_TRUE(tiff_.ReadFrameInfo(*context, 0, &attribute));
  EXPECT_EQ(ToBytes(exif.GetTag(kMake)), Join({Text("Maker"), {0}}));

  // The decoder goes before the stream that it reads is replaced.
  context.reset();
  stream_ = NewMemoryStream(/*single_block=*/true);
  // The encoder is a temporary, gone at the end of this statement and so before the decoder opens
  // the stream.
  ASSERT_TRUE(
      tiff_.EncodeFrame(*tiff_.CreateEncoder(*stream_, 1), *NoiseBitmap(1, 1, kRgb24), &attribute));
  ASSERT_TRUE(tiff_.ReadFrameInfo(*tiff_.CreateDecoder(*stream_), 0, &attribute));
  EXPECT_EQ(ToBytes(exif.GetTag(kResolutionUnit)), Little(3, 2));
  // 118.5f has the bits 0x42ED0000, stored as the bytes 00 00 ED 42.
  EXPECT_EQ(ToBytes(exif.GetTag(kXResolution)), Little(std::bit_cast<uint32_t>(118.5f), 4));
  EXPECT_EQ(ToBytes(exif.GetTag(kYResolution)), Little(std::bit_cast<uint32_t>(59.0f), 4));
  // The same exif object held the maker before, so this shows both that the encoder did not write
  // it and that reading left no old tag behind.
  EXPECT_TRUE(exif.GetTag(kMake).empty());
}

}  // namespace
}  // namespace test
