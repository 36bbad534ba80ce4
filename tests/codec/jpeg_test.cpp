/*
 * Runs the JPEG module through its whole-file decoder, header reader, encoder and byte-fed
 * decoder. Many inputs are the sample file with hand-made segments put in behind its start marker,
 * so that one detail changes while the picture stays the same. One path often serves as the
 * yardstick for another, such as streamed rows against the whole-file decoder. A mock backend at
 * the end checks which calls the module hands on and in what order.
 */
#include "codec/jpeg/jpeg_backend.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using enum KW_BitmapFormatCode;
using testing::_;
using testing::Return;

Bytes Segment(uint8_t marker, const Bytes& data) {
  // The length field counts its own two bytes but not the marker, so data may hold at most 65,533
  // bytes.
  return Join({{0xFF, marker}, Big(data.size() + 2, 2), data});
}

class Jpeg : public CodecTest {
 protected:
  Bytes SampleWith(const Bytes& segments) const {
    return Join({{0xFF, 0xD8}, segments, Bytes(sample_.begin() + 2, sample_.end())});
  }

  // Asks for the bottom row, so the decoder has to work through the whole picture; empty when no
  // decoder is made.
  Bytes LastRow(const Bytes& file, bool color_transform = true) {
    const auto decoder = jpeg_.CreateDecoder(file, 0, 0, 0, color_transform);
    return decoder ? RowOf(*decoder, decoder->GetHeight() - 1) : Bytes();
  }

  ICodec_JpegModule& jpeg_ = *modules_->jpeg_module();
  const Bytes sample_ = Sample("jpeg/baseline.jpg");
};

TEST_F(Jpeg, ScalesByTheLargestFactorThatKeepsTheWantedSize) {
  const auto bitmap = CKW_DIBitmap::New(1001, 800, kRgb24);
  bitmap->Clear(0xFF808080);
  const auto file = jpeg_.Encode(*bitmap);
  const auto decoder = jpeg_.CreateDecoder(*file, 1001, 800, 3, true);
  // The reductions seen here are 1, 2, 4 and 8, with sizes rounded up. For 120 by 100, an eighth
  // gives 126 by 100, which suffices. A width of -130 counts as 130, for which 126 is too small,
  // so a quarter is taken: 251 by 200. A zero gives the full size.
  const std::array<int32_t, 4> cases[] = {{120, 100, 126, 100},
                                          {300, 300, 501, 400},
                                          {-130, 1, 251, 200},
                                          {600, 500, 1001, 800},
                                          {0, 1, 1001, 800}};
  for (const auto& [wanted_width, wanted_height, width, height] : cases) {
    decoder->SetOutputSize(wanted_width, wanted_height);
    EXPECT_EQ(std::pair(decoder->GetWidth(), decoder->GetHeight()), std::pair(width, height));
    const Bytes row = RowOf(*decoder, height - 1);
    ASSERT_EQ(std::ssize(row), (width * 3 + 3) / 4 * 4);
    EXPECT_EQ(row[width * 3 - 1], 0x80);
  }
  EXPECT_FALSE(jpeg_.CreateDecoder(*file, 1002, 800, 3, true));
  EXPECT_FALSE(jpeg_.CreateDecoder(*file, 1001, 800, 4, true));
}

TEST_F(Jpeg, FindsItsStartAndSuppliesItsEnd) {
  const Bytes expected = LastRow(sample_), without_end(sample_.begin(), sample_.end() - 2);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(LastRow(Join({Text("junk\xFF"), sample_})), expected);
  EXPECT_EQ(LastRow(without_end), expected);
  EXPECT_EQ(LastRow(Bytes(sample_.begin() + 1, sample_.end())), Bytes());
  // The first start marker counts. The segment behind it claims 65,535 bytes, and the intact
  // sample further on is not tried instead.
  EXPECT_EQ(LastRow(Join({{0xFF, 0xD8, 0xFF, 0xE9, 0xFF, 0xFF}, sample_})), Bytes());

  const auto decoder = jpeg_.CreateDecoder(without_end, 0, 0, 0, true);
  decoder->GetRowData(kSampleHeight - 1);
  // The end marker that the decoder supplies itself is not part of the caller's data and must not
  // be counted.
  EXPECT_EQ(decoder->GetSourceBytesUsed(), std::ssize(without_end));
}

TEST_F(Jpeg, AnAdobeMarkerOverridesTheColorTransformFlag) {
  const auto bitmap = CKW_DIBitmap::New(1, 1, kRgb24);
  bitmap->Clear(kOpaqueWhite);
  Bytes file = ToBytes(*jpeg_.Encode(*bitmap));
  EXPECT_TRUE(jpeg_.ReadImageInfo(file)->color_transform);
  EXPECT_FALSE(jpeg_.ReadImageInfo(Sample("jpeg/rgb.jpg"))->color_transform);
  // White is stored as Y 255, Cb 128, Cr 128, and without the color transform these come out raw.
  // The last 0 pads the row to four bytes.
  EXPECT_EQ(LastRow(file, false), (Bytes{255, 128, 128, 0}));
  // The last byte of the Adobe segment is its transform code; 1 stands for YCbCr, so the row is
  // converted although the caller passes false.
  const Bytes adobe = Segment(0xEE, Join({Text("Adobe"), {0, 100, 0, 0, 0, 0, 1}}));
  file.insert(file.begin() + 2, adobe.begin(), adobe.end());
  EXPECT_EQ(LastRow(file, false), (Bytes{255, 255, 255, 0}));
}

TEST_F(Jpeg, LongProfilesAndExifDataSpanSegments) {
  const auto bitmap = NoiseBitmap(1, 1, kIndexed8);
  // An ICC segment starts with 14 bytes of its own, which leaves 65,519 for the profile: that size
  // fills one segment exactly, 70,000 takes two and 400,000 takes seven.
  for (const size_t size : {7, 65'519, 65'527, 70'000, 400'000}) {
    const Bytes data = Noise(size);
    CKW_DIBExif written_exif, read_exif;
    ASSERT_TRUE(written_exif.data.Assign(data));
    CKW_DIBAttribute written = {300, 150, 0, KW_ResolutionUnit::kPerInch,
                                CKW_ByteString(std::string(300, 'a'))};
    written.SetTimeText("now");
    written.exif = &written_exif;
    const auto file = jpeg_.Encode(*bitmap, 75, data, &written);

    KW_Buffer<uint8_t> profile;
    CKW_DIBAttribute read = {.exif = &read_exif};
    ASSERT_TRUE(jpeg_.ReadImageInfo(*file, &profile, &read));
    EXPECT_TRUE(ToBytes(profile) == data && ToBytes(read_exif.data) == data) << size;
    EXPECT_EQ(std::tie(read.x_resolution, read.y_resolution, read.resolution_unit),
              std::tuple(300, 150, KW_ResolutionUnit::kPerInch));
    // The author's length is stored in one byte, so 300 characters are cut to 255.
    EXPECT_EQ(read.author.View(), std::string(255, 'a'));
    EXPECT_EQ(TimeOf(read), "now");

    read.exif = nullptr;
    EXPECT_TRUE(jpeg_.ReadImageInfo(*file, nullptr, &read));
  }
}

TEST_F(Jpeg, OnlyACompleteSetOfSegmentsMakesAProfile) {
  // The payload is the part's own number, so the joined profile shows the order in which the parts
  // were put together.
  const auto part = [](uint8_t number, uint8_t total) {
    return Segment(0xE2, Join({Text("ICC_PROFILE"), {0, number, total, number}}));
  };
  // Parts may arrive out of order and with foreign segments between them. A missing part, a number
  // 0, a repeated number or totals that disagree give no profile, yet the image info is still
  // read.
  const std::pair<Bytes, Bytes> cases[] = {
      {Join({part(2, 2), Segment(0xE2, Text("other")), part(1, 2)}), {1, 2}},
      {part(2, 2), {}},
      {part(0, 1), {}},
      {Join({part(1, 2), part(1, 2)}), {}},
      {Join({part(1, 2), part(2, 3)}), {}},
  };
  for (const auto& [segments, expected] : cases) {
    KW_Buffer<uint8_t> profile;
    ASSERT_TRUE(jpeg_.ReadImageInfo(SampleWith(segments), &profile));
    EXPECT_EQ(ToBytes(profile), expected);
  }
}

TEST_F(Jpeg, AuthorAndTimeAreTakenOnlyWhenTheyFit) {
  // A record is a length byte and the author, then a length byte and the time. A time shorter than
  // its length is dropped while the author stays; an author that overruns comes back empty. When
  // the record ends before the second length byte, the attribute keeps what it had.
  const std::tuple<Bytes, std::string, std::string> cases[] = {
      {Join({{2, 'A', 'l', 20}, Bytes(20, 't')}), "Al", std::string(20, 't')},
      {Join({{2, 'A', 'l', 20}, Bytes(19, 't')}), "Al", ""},
      {Join({{200}, Bytes(30, 'a')}), "", ""},
      {{2, 'A', 'l'}, "before", ""},
  };
  for (const auto& [record, author, time] : cases) {
    CKW_DIBAttribute attribute = {.author = "before"};
    ASSERT_TRUE(jpeg_.ReadImageInfo(SampleWith(Segment(0xE3, record)), nullptr, &attribute));
    EXPECT_EQ(std::pair(attribute.author.ToStdString(), TimeOf(attribute)),
              std::pair(author, time));
  }
}

TEST_F(Jpeg, StreamsByteByByteOverSkippedSegments) {
  const Bytes file =
      SampleWith(Join({Segment(0xE9, Noise(300)), Segment(0xE3, Join({{1, 'A', 20}, Bytes(20)}))}));
  const auto context = jpeg_.StartProgressive();
  size_t given = 0;
  const auto feed = [&] {
    const size_t unread = jpeg_.GetRemainingInput(*context).size();
    // Unread bytes have to be given again in front of the new one: with 3 unread and the tenth
    // byte due, bytes 7 to 10 are passed.
    jpeg_.InputProgressive(*context, std::span(file).first(++given).last(unread + 1));
    // False once the last byte is given, so the header and the row must both be ready before that.
    return given < file.size();
  };
  KW_JpegImageInfo info;
  CKW_DIBAttribute attribute;
  while (jpeg_.ParseHeader(*context, info, &attribute) == KW_JpegHeaderStatus::kNeedMoreData)
    ASSERT_TRUE(feed());
  EXPECT_EQ(info.width, kSampleWidth);
  EXPECT_EQ(attribute.author.View(), "A");

  const auto whole = jpeg_.CreateDecoder(file, 0, 0, 0, true);
  whole->SetOutputSize(9, 5);
  ASSERT_TRUE(jpeg_.BeginRows(*context, 4));
  Bytes row(whole->GetPitch());
  while (!jpeg_.ReadNextRow(*context, row)) ASSERT_TRUE(feed());
  // Ten pixels of three bytes are compared; the rest of the pitch is padding. A buffer of 29 bytes
  // is therefore one too small.
  EXPECT_TRUE(std::equal(&row[0], &row[30], whole->GetRowData(0)));
  EXPECT_FALSE(jpeg_.ReadNextRow(*context, std::span(row).first(29)));

  const auto other = jpeg_.StartProgressive();
  jpeg_.InputProgressive(*other, std::span(file).subspan(1));
  EXPECT_EQ(jpeg_.ParseHeader(*other, info), KW_JpegHeaderStatus::kError);
  EXPECT_FALSE(jpeg_.BeginRows(*other, 1));
}

TEST_F(Jpeg, ALibraryErrorWhileEncodingIsAFailure) {
  // JPEG stores the width in 16 bits, so 70,000 cannot be written.
  EXPECT_FALSE(jpeg_.Encode(*NoiseBitmap(70'000, 1, kIndexed8)));
}

using View = std::span<const uint8_t>;

struct MockBackend : IKW_JpegBackend {
  MOCK_METHOD(void*, CreateDecoder, (View, int32_t, int32_t, int32_t, bool), (override));
  MOCK_METHOD(void, DestroyDecoder, (void*), (override));
  MOCK_METHOD(void, SetOutputSize, (void*, int32_t, int32_t), (override));
  MOCK_METHOD(bool, Restart, (void*), (override));
  MOCK_METHOD(const uint8_t*, DecodeNextRow, (void*), (override));
  MOCK_METHOD(int32_t, GetSourceBytesUsed, (void*), (override));
  MOCK_METHOD(std::optional<KW_JpegImageInfo>, ReadImageInfo,
              (View, KW_Buffer<uint8_t>*, CKW_DIBAttribute*), (override));
  MOCK_METHOD(std::optional<KW_Buffer<uint8_t>>, Encode,
              (const CKW_DIBSource&, int32_t, View, const CKW_DIBAttribute*), (override));
  MOCK_METHOD(void*, StartProgressive, (), (override));
  MOCK_METHOD(void, FinishProgressive, (void*), (override));
  MOCK_METHOD(void, InputProgressive, (void*, View), (override));
  MOCK_METHOD(KW_JpegHeaderStatus, ParseHeader, (void*, KW_JpegImageInfo&, CKW_DIBAttribute*),
              (override));
  MOCK_METHOD(bool, BeginRows, (void*, int32_t), (override));
  MOCK_METHOD(bool, ReadNextRow, (void*, std::span<uint8_t>), (override));
  MOCK_METHOD(View, GetRemainingInput, (void*), (override));
};

TEST_F(Jpeg, ABackendTakesOverAndGetsItsHandlesBack) {
  // A strict mock fails on any call that is not expected, and the sequence fixes the order, so the
  // expectations below are the full exchange between module and backend.
  testing::StrictMock<MockBackend> backend;
  const Bytes row = {1, 2, 3, 4, 5, 6};
  int handle;
  testing::InSequence in_order;
  EXPECT_CALL(backend, CreateDecoder(_, 2, 1, 3, true))
      .WillOnce(Return(nullptr))
      .WillOnce(Return(&handle));
  EXPECT_CALL(backend, SetOutputSize(&handle, 8, 9));
  EXPECT_CALL(backend, Restart(&handle)).WillOnce(Return(true));
  EXPECT_CALL(backend, DecodeNextRow(&handle)).WillOnce(Return(row.data()));
  EXPECT_CALL(backend, DestroyDecoder(&handle));
  EXPECT_CALL(backend, ReadImageInfo);
  EXPECT_CALL(backend, Encode(_, 50, _, nullptr));
  EXPECT_CALL(backend, StartProgressive).WillOnce(Return(&handle));
  EXPECT_CALL(backend, BeginRows(&handle, 2)).WillOnce(Return(true));
  EXPECT_CALL(backend, FinishProgressive(&handle));

  jpeg_.SetBackend(&backend);
  EXPECT_FALSE(jpeg_.CreateDecoder(sample_, 2, 1, 3, true));
  auto decoder = jpeg_.CreateDecoder(sample_, 2, 1, 3, true);
  // The sign is removed before the backend sees the size, which is why 9 is expected above.
  decoder->SetOutputSize(8, -9);
  EXPECT_EQ(RowOf(*decoder, 0), row);
  decoder.reset();
  EXPECT_FALSE(jpeg_.ReadImageInfo(sample_));
  EXPECT_FALSE(jpeg_.Encode(*NoiseBitmap(1, 1, kRgb24), 50));
  auto context = jpeg_.StartProgressive();
  // The open context still belongs to the mock, so BeginRows and FinishProgressive go there. The
  // ReadImageInfo at the end no longer does, as the strict mock would reject a second one.
  jpeg_.SetBackend(nullptr);
  EXPECT_TRUE(jpeg_.BeginRows(*context, 2));
  jpeg_.FinishProgressive(std::move(context));
  EXPECT_TRUE(jpeg_.ReadImageInfo(sample_));
}

}  // namespace
}  // namespace test
