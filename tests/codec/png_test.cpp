/*
 * Tests PNG decoding by row and by pushed bytes, and encoding to memory, files and streams. Small
 * files are put together chunk by chunk, so a case can state the exact samples and the bytes they
 * must become. The row decoder collects requests until UpdateInfo applies them, and starts over
 * when an earlier row is wanted. The push decoder instead asks its client for a format and for row
 * buffers. Failures are told apart by the module's last error text.
 */
#include <zlib.h>

#include <functional>

#include "core/stream.h"
#include "core/wide_string.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using Decoder = ICodec_PngDecoder;
using enum KW_PngColorType;

Bytes Chunk(std::string_view type, const Bytes& data) {
  const Bytes body = Join({Text(type), data});
  // The length covers the data alone, the checksum both the type and the data.
  return Join(
      {Big(data.size(), 4), body, Big(crc32(0, body.data(), static_cast<uInt>(body.size())), 4)});
}

class Png : public CodecTest {
 protected:
  // An image of one row.
  Bytes File(uint32_t width, uint8_t depth, KW_PngColorType type, const Bytes& row,
             const Bytes& chunks = {}) {
    const Bytes header =
        Join({Big(width, 4), Big(1, 4), {depth, static_cast<uint8_t>(type), 0, 0, 0}});
    // Each PNG row starts with a filter byte; 0 means the samples are stored as they are.
    const Bytes pixels = ToBytes(*modules_->flate_module()->Encode(Join({{0}, row})));
    return Join({Text("\x89PNG\r\n\x1A\n"), Chunk("IHDR", header), chunks, Chunk("IDAT", pixels),
                 Chunk("IEND", {})});
  }

  // Empty on failure.
  static Bytes ReadRow(Decoder& decoder, int32_t pass, int32_t line) {
    Bytes row(decoder.GetRowBytes());
    return decoder.ReadRow(pass, line, row.data()) ? row : Bytes();
  }

  std::string error() const { return png_.GetLastError(); }

  ICodec_PngModule& png_ = *modules_->png_module();
};

TEST_F(Png, Transforms) {
  const Bytes rgba = File(1, 8, kRgbAlpha, {10, 20, 30, 0});
  const Bytes gray16 = File(1, 16, kGray, {0x12, 0x34});
  // Two-bit samples 1 and 3, with gray 1 marked transparent. Widening to eight bits multiplies by
  // 85, which gives 85 and 255.
  const Bytes keyed = File(2, 2, kGray, Bits("01 11"), Chunk("tRNS", {0, 1}));
  const Bytes palette =
      File(1, 8, kPalette, {1}, Join({Chunk("PLTE", {0, 0, 0, 1, 2, 3}), Chunk("tRNS", {0, 9})}));
  // Alpha is 0, so only the background shows: the file's own red, or the color set by the caller,
  // which wins over it. In 0x01020304 the 3 is red, the 2 green and the 1 blue.
  const Bytes on_red = File(1, 8, kRgbAlpha, {10, 20, 30, 0}, Chunk("bKGD", {0, 255, 0, 0, 0, 0}));
  // A file gamma of 1 on a 2.2 screen: 255 * (64 / 255)^(1 / 2.2) is 136. The last case goes back
  // from 136 to 64, so a file without gAMA is taken as made for 2.2.
  const Bytes linear = File(1, 8, kGray, {64}, Chunk("gAMA", Big(100'000, 4)));
  const auto nothing = [](Decoder&) {};
  const std::tuple<Bytes, std::function<void(Decoder&)>, Bytes> cases[] = {
      {rgba, &Decoder::SetStripAlpha, {10, 20, 30}},
      {rgba, &Decoder::SetBgr, {30, 20, 10, 0}},
      {rgba, &Decoder::SetSwapAlpha, {0, 10, 20, 30}},
      {gray16, &Decoder::SetStrip16, {0x12}},
      {gray16, &Decoder::SetSwapBytes, {0x34, 0x12}},
      {keyed, &Decoder::SetExpandGray, {85, 255}},
      {keyed, &Decoder::SetTrnsToAlpha, {85, 0, 255, 255}},
      {keyed, &Decoder::SetGrayToRgb, {85, 85, 85, 0, 255, 255, 255, 255}},
      {palette, nothing, {1}},
      {palette, &Decoder::SetExpandPalette, {1, 2, 3, 9}},
      {gray16,
       [](Decoder& d) { d.SetFiller(Decoder::FillerPosition::kBefore, 0x0708); },
       {7, 8, 0x12, 0x34}},
      {on_red, nothing, {255, 0, 0}},
      {on_red, [](Decoder& d) { d.SetBackground(0x01020304); }, {3, 2, 1}},
      {linear, nothing, {136}},
      {File(1, 8, kGray, {136}), [](Decoder& d) { d.SetScreenGamma(1); }, {64}},
  };
  for (const auto& [file, request, expected] : cases) {
    const auto decoder = png_.CreateDecoderFromMemory(file);
    // Set before the request, so that a case can replace it with a screen gamma of its own.
    decoder->SetScreenGamma(2.2);
    request(*decoder);
    ASSERT_TRUE(decoder->UpdateInfo());
    EXPECT_EQ(ReadRow(*decoder, 0, 0), expected);
  }
}

TEST_F(Png, RowsInAnyOrderEqualTheWholeImage) {
  const auto bitmap = NoiseBitmap(9, 12, KW_BitmapFormatCode::kArgb32);
  for (const bool interlace : {false, true}) {
    const auto file = png_.EncodeToMemory(*bitmap, interlace);
    const auto decoder = png_.CreateDecoderFromMemory(*file);
    const int32_t last_pass = decoder->GetPassCount() - 1;
    EXPECT_EQ(last_pass, interlace ? 6 : 0);
    // Both calls must return the same buffer, or the two pointers would not form a range.
    const Bytes image(decoder->ReadImage(), decoder->ReadImage() + 12 * 36);

    Bytes by_passes(image.size());
    for (int32_t step = 0; step < 12 * (last_pass + 1); ++step) {
      ASSERT_TRUE(decoder->ReadRow(step / 12, step % 12, &by_passes[step % 12 * 36]));
    }
    EXPECT_EQ(by_passes, image);
    // Going backwards makes the decoder start over. ReadRow brings a new, zeroed row, so the
    // pixels of the earlier passes must reach it as well.
    for (const int32_t line : {7, 4, 0}) {
      EXPECT_EQ(ReadRow(*decoder, last_pass, line),
                Bytes(&image[line * 36], &image[line * 36 + 36]));
    }
  }
}

TEST_F(Png, ARestartRepeatsOnlyWhatWasApplied) {
  const Bytes file = Sample("png/gray-key.png");
  const auto decoder = png_.CreateDecoderFromMemory(file);
  const Bytes untouched = ReadRow(*decoder, 0, 0);
  decoder->SetGrayToRgb();
  // Row 5 moves the decoder on, so that asking for row 0 forces a restart. A request still waiting
  // for UpdateInfo must not slip in then, or rows would grow beyond the size the caller was told.
  ReadRow(*decoder, 0, 5);
  EXPECT_EQ(ReadRow(*decoder, 0, 0), untouched);

  ASSERT_TRUE(decoder->UpdateInfo());
  const Bytes as_rgb = ReadRow(*decoder, 0, 0);
  EXPECT_EQ(as_rgb.size(), 3 * untouched.size());
  decoder->SetTrnsToAlpha();
  ReadRow(*decoder, 0, 5);
  EXPECT_EQ(ReadRow(*decoder, 0, 0), as_rgb);
}

TEST_F(Png, FailuresLeaveTheirMessage) {
  const auto expect_failure = [this](const auto& result, const char* message) {
    EXPECT_FALSE(result);
    EXPECT_EQ(error(), message);
  };
  Bytes file = Sample("png/rgba.png");
  // Seven bytes do not even fill the eight-byte signature; twenty end inside the header chunk.
  expect_failure(png_.CreateDecoderFromMemory(std::span(file).first(7)), "Read Error");
  expect_failure(png_.CreateDecoderFromMemory(std::span(file).first(20)),
                 "Read Error, Not Enough Buffer");
  expect_failure(png_.CreateDecoderFromMemory(Sample("jpeg/gray.jpg")), "Not A PNG File");
  expect_failure(png_.CreateDecoderFromMemory(File(0, 8, kGray, {})), "Invalid IHDR data");
  expect_failure(png_.CreateDecoderFromFile("missing/a.png"), "File Open Failed!");
  expect_failure(png_.EncodeToMemory(*NoiseBitmap(1, 1, KW_BitmapFormatCode::kCmykIndexed8), false),
                 "Source DIB Format Error");
  expect_failure(
      png_.EncodeToFile(*NoiseBitmap(1, 1, KW_BitmapFormatCode::kMask8), "missing/a.png", false),
      "File Open Failed!");

  const auto decoder = png_.CreateDecoderFromMemory(file);
  Bytes row(decoder->GetRowBytes());
  expect_failure(decoder->ReadRow(0, 0, nullptr), "Input Buffer Should Not Null");
  expect_failure(decoder->ReadRow(1, 0, row.data()), "Error Input Pass Number");
  expect_failure(decoder->ReadRow(0, kSampleHeight, row.data()), "Error Input Line Number");
  EXPECT_TRUE(decoder->ReadRow(0, 3, row.data()));
  expect_failure(decoder->ReadRow(0, 3, row.data()), "The Same Scanline You Read Last Time");

  // The file changes under the decoder to one with longer rows, and back.
  const Bytes original = file;
  // This writes over the memory the decoder reads from, without resizing the vector. Row 0 comes
  // before the row 3 just read, so the decoder restarts, meets the new header and must refuse
  // before 500 bytes land in a shorter row. Once the old bytes are back, the same decoder works
  // again.
  std::ranges::copy(File(500, 8, kGray, Bytes(500)), file.begin());
  expect_failure(decoder->ReadRow(0, 0, row.data()), "Read Error");
  std::ranges::copy(original, file.begin());
  EXPECT_TRUE(decoder->ReadRow(0, 0, row.data()));
}

TEST_F(Png, ReleasesAStreamOnlyWhenAsked) {
  struct : IKW_FileWrite {
    void Release() override { ++releases; }
    int32_t GetLength() override { return 0; }
    bool Flush() override { return true; }
    bool WriteAt(const void*, int32_t, int32_t) override { return false; }
    int releases = 0;
  } full;
  const auto bitmap = NoiseBitmap(2, 2, KW_BitmapFormatCode::kRgb24);
  for (const bool release : {false, true}) {
    EXPECT_FALSE(png_.EncodeToStream(*bitmap, full, false, release));
    EXPECT_EQ(error(), "Write Error, Not Enough Buffer");
    // The count is 0 after the first round and 1 after the second, which matches false and true.
    // The release happens even though the write failed.
    EXPECT_EQ(full.releases, release);
  }
}

TEST_F(Png, AttributesTravelThroughFiles) {
  const ScratchFolder folder;
  const std::string narrow = (folder / "a.png").string();
  const CKW_WideString wide = CKW_ByteString(narrow).DecodeUtf8();
  CKW_DIBAttribute written = {100, 200, 0, KW_ResolutionUnit::kPerMetre, "Ann"};
  // This leaves no terminating zero in the array, and 19 characters still arrive.
  written.time.fill('x');
  const auto bitmap = NoiseBitmap(2, 2, KW_BitmapFormatCode::kRgb24);

  CKW_DIBAttribute read;
  ASSERT_TRUE(png_.EncodeToFile(*bitmap, narrow, false, &written) &&
              png_.CreateDecoderFromFileW(wide, &read));
  EXPECT_EQ(std::tie(read.x_resolution, read.y_resolution, read.resolution_unit),
            std::tuple(100, 200, written.resolution_unit));
  EXPECT_EQ(read.author.View(), "Ann");
  EXPECT_EQ(TimeOf(read), std::string(19, 'x'));

  // A density per inch does not survive, as the metre is the only unit PNG knows. The same
  // attribute object is read into again, so its earlier 100 must be replaced by 0.
  written.resolution_unit = KW_ResolutionUnit::kPerInch;
  ASSERT_TRUE(png_.EncodeToFileW(*bitmap, wide, false, &written) &&
              png_.CreateDecoderFromFile(narrow, &read));
  EXPECT_EQ(std::tie(read.x_resolution, read.resolution_unit),
            std::tuple(0, KW_ResolutionUnit::kNone));
}

TEST_F(Png, TheTimeChunkWinsAndIsCutToFit) {
  // Numbers are padded with blanks to two places. The second year has one digit more, so its text
  // loses the last character to stay at 19.
  for (const auto& [year, text] :
       {std::pair(2013, "2013: 5: 7  9: 3: 2"), {65535, "65535: 5: 7  9: 3: "}}) {
    // The text chunk named Time comes later in the file and still loses to tIME.
    const Bytes chunks = Join({Chunk("tIME", Join({Big(year, 2), {5, 7, 9, 3, 2}})),
                               Chunk("tEXt", Join({Text("Time"), {0, 'x'}})),
                               Chunk("tEXt", Join({Text("Authors"), {0, 'A', 'B'}}))});
    CKW_DIBAttribute attribute;
    ASSERT_TRUE(png_.CreateDecoderFromMemory(File(1, 8, kGray, {0}, chunks), &attribute));
    EXPECT_EQ(TimeOf(attribute), text);
    EXPECT_EQ(attribute.author.View(), "AB");
  }
}

struct Client final : IKW_PngClient {
  Client(KW_PngColorType type, size_t pixel_size) : wanted(type), channels(pixel_size) {}

  bool ReadHeader(const Header& header, KW_PngColorType& color_type, double& gamma) override {
    // The rows get their final size here, so the pointers that AskScanlineBuffer hands out stay
    // valid, and a later pass finds the pixels of the earlier ones.
    rows.assign(header.height, Bytes(header.width * channels));
    color_type = wanted;
    gamma = 2.2;
    return takes_header;
  }
  bool AskScanlineBuffer(int32_t line, uint8_t*& buffer) override {
    buffer = rows[line].data();
    return takes_rows;
  }
  void FillScanlineBuffer(int32_t pass, int32_t) override { last_pass = pass; }

  // Byte by byte.
  bool Read(ICodec_PngModule& png, std::span<const uint8_t> file,
            CKW_DIBAttribute* attribute = nullptr) {
    const auto context = png.StartProgressive(*this);
    bool ok = true;
    // Feeding goes on after a failure and the last result counts, so an error has to persist until
    // the end of the file to be reported.
    for (const uint8_t& byte : file) ok = png.InputProgressive(*context, {&byte, 1}, attribute);
    return ok;
  }

  const KW_PngColorType wanted;
  const size_t channels;
  bool takes_header = true;
  bool takes_rows = true;
  std::vector<Bytes> rows;
  int32_t last_pass = -1;
};

TEST_F(Png, ProgressiveDecodingConvertsToTheClientsType) {
  const Bytes palette =
      File(1, 1, kPalette, {0}, Join({Chunk("PLTE", {1, 2, 3}), Chunk("tRNS", {9})}));
  // Colors come out blue first. Missing alpha becomes 255, unwanted alpha is dropped, and a 16-bit
  // sample keeps its high byte.
  const std::tuple<Bytes, KW_PngColorType, Bytes> cases[] = {
      {File(1, 2, kGray, Bits("01")), kRgbAlpha, {85, 85, 85, 255}},
      {File(1, 16, kGrayAlpha, {1, 2, 3, 4}), kGray, {1}},
      {File(1, 8, kRgb, {7, 7, 7}), kGrayAlpha, {7, 255}},
      {palette, kPalette, {3, 2, 1}},
      {palette, kRgbAlpha, {3, 2, 1, 9}},
  };
  for (const auto& [file, type, pixel] : cases) {
    Client client(type, pixel.size());
    EXPECT_TRUE(client.Read(png_, file));
    EXPECT_EQ(client.rows[0], pixel);
  }

  const auto bitmap = NoiseBitmap(8, 9, KW_BitmapFormatCode::kRgb24);
  Client client(kRgb, 3);
  ASSERT_TRUE(client.Read(png_, *png_.EncodeToMemory(*bitmap, /*interlace=*/true)));
  EXPECT_EQ(client.last_pass, 6);
  for (int32_t y = 0; y < 9; ++y)
    EXPECT_EQ(client.rows[y], ToBytes(std::span(bitmap->GetRowData(y), 24)));
}

TEST_F(Png, TheClientCanEndProgressiveDecoding) {
  const Bytes file = File(1, 8, kGray, {0}, Chunk("pHYs", Join({Big(5, 4), Big(6, 4), {1}})));
  CKW_DIBAttribute attribute;
  // A gray file cannot be turned into a palette one, whereas a palette file accepts kPalette and
  // comes out as three color bytes.
  EXPECT_FALSE(Client(kPalette, 3).Read(png_, file, &attribute));
  EXPECT_EQ(error(), "Not Support Output Palette Now");

  Client client(kGray, 1);
  client.takes_rows = false;
  EXPECT_FALSE(client.Read(png_, file, &attribute));
  EXPECT_EQ(error(), "Ask Scanline buffer Callback Error");
  // Refusing the rows leaves the density unknown, while refusing the header below still leaves the
  // 6 from pHYs in the attribute.
  EXPECT_EQ(attribute.y_resolution, CKW_DIBAttribute::kUnknownResolution);

  client.takes_header = false;
  EXPECT_FALSE(client.Read(png_, file, &attribute));
  EXPECT_EQ(error(), "Read Header Callback Error");
  EXPECT_EQ(attribute.y_resolution, 6);
}

}  // namespace
}  // namespace test
