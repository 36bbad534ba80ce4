/*
 * Builds small BMP files in memory, runs them through the BMP module and compares the delivered
 * rows or the error text. File assembles headers, palette and pixel data; Read feeds the result to
 * ParseHeader and then DecodeImage, while the fixture, as the module's client, seeks on request
 * and collects rows. The feeder and the attributes outlive Read, so a test can go on with them.
 */
#include "testbed/imagetool/feeder.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using Row = std::pair<int32_t, Bytes>;

constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3;
constexpr char kCorrupt[] = "The Bmp File Is Corrupt";

struct Info {
  int32_t width = 4;
  int32_t height = 1;
  uint16_t depth = 8;
  uint32_t compression = 0;
  int32_t colors = 0;
  uint32_t size = 40;
};

// With a pixel offset of 0, which the reader has to correct, and a palette if the depth needs one.
Bytes File(const Info& info, const Bytes& rest = {}) {
  Bytes header = Join({Little(info.size, 4), Little(info.width, 4), Little(info.height, 4),
                       Little(1, 2), Little(info.depth, 2), Little(info.compression, 4), Bytes(4),
                       Little(2835, 4), Little(1417, 4), Little(info.colors, 4)});
  // Zeros fill up a longer header. A size below 40 changes the size field alone, so the fields
  // behind it stay in place.
  header.resize(std::max(info.size, 40u));
  // The palette has four bytes for each of 2^depth colours: 1024 bytes at depth 8, 64 at depth 4.
  return Join({Text("BM"), Bytes(12), header, Noise(info.depth <= 8 ? 4 << info.depth : 0), rest});
}

Bytes Masks(uint32_t red, uint32_t green, uint32_t blue) {
  return Join({Little(red, 4), Little(green, 4), Little(blue, 4)});
}

// Reads byte by byte and records the rows.
class Bmp : public CodecTest, private IKW_BmpClient {
 protected:
  // The error text, or nothing.
  std::string Read(const Bytes& file) {
    rows_.clear();
    feeder_.emplace(bmp_, bmp_.StartProgressive(*this), file, 1);
    try {
      feeder_->Complete([&] { return bmp_.ParseHeader(feeder_->context(), header_, &attribute_); });
      feeder_->Complete([&] { return bmp_.DecodeImage(feeder_->context()); });
      return "";
    } catch (const imagetool::LoadError& error) {
      return error.what();
    }
  }

  ICodec_BmpModule& bmp_ = *modules_->bmp_module();
  std::optional<imagetool::Feeder<ICodec_BmpModule>> feeder_;
  KW_BmpHeader header_;
  CKW_DIBAttribute attribute_;
  std::vector<Row> rows_;

 private:
  bool InputImagePosition(uint32_t position) override { return feeder_->Seek(position); }
  void ReadScanline(int32_t row, std::span<const uint8_t> pixels) override {
    rows_.emplace_back(row, ToBytes(pixels));
  }
};

TEST_F(Bmp, Rows) {
  // Rows are numbered from the top, so a positive height delivers the bottom row first. 0x7C01 has
  // 31 in red and 1 in blue; times 8 these give 248 and 8, stored blue first. The jump 0, 2, 1, 2
  // leads from column 1 of row 2 to column 2 of row 0. A run of 14 in a row of 10 pixels fills the
  // 12 bytes of the padded row.
  const std::pair<Bytes, std::vector<Row>> cases[] = {
      {File({.height = 2}, {1, 2, 3, 4, 5, 6, 7, 8}), {{1, {1, 2, 3, 4}}, {0, {5, 6, 7, 8}}}},
      {File({.height = -2, .size = 108}, {1, 2, 3, 4, 5, 6, 7, 8}),
       {{0, {1, 2, 3, 4}}, {1, {5, 6, 7, 8}}}},
      {File({1, 1, 16}, Little(0x7C01, 4)), {{0, {8, 0, 248, 0}}}},
      {File({1, 1, 16, kBitFields}, Join({Masks(0xF800, 0x7E0, 0x1F), Bytes(4, 0xFF)})),
       {{0, {248, 252, 248, 0}}}},
      {File({1, 1, 16, kBitFields}, Join({Masks(0xF, 0, 0xFFC0), Little(0x8043, 4)})),
       {{0, {0x80, 0, 0x30, 0}}}},
      {File({1, 1, 32}, {1, 2, 3, 4}), {{0, {1, 2, 3, 4}}}},
      {File({1, 1, 32, kBitFields},
            Join({Masks(0xFF000000, 0xFF0, 0xFF0000), Little(0x11220330, 4)})),
       {{0, {0x22, 0x33, 0x11, 255}}}},
      {File({4, 3, 8, kRle8}, {3, 5, 0, 0, 0, 1}), {{2, {5, 5, 5, 0}}, {1, {0, 0, 0, 0}}}},
      {File({4, 1, 8, kRle8}, {0, 3, 1, 2, 3, 0, 1, 9, 0, 0, 0, 1}), {{0, {1, 2, 3, 9}}}},
      {File({4, 3, 8, kRle8}, {1, 7, 0, 2, 1, 2, 1, 8, 0, 1}),
       {{2, {7, 0, 0, 0}}, {1, {0, 0, 0, 0}}, {0, {0, 0, 8, 0}}}},
      {File({8, 1, 4, kRle4}, {3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}),
       {{0, {1, 2, 1, 3, 4, 5, 6, 7}}}},
      {File({10, 1, 4, kRle4}, {14, 0x11, 0, 1}), {{0, Bytes(12, 1)}}},
  };
  for (const auto& [file, rows] : cases) {
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(rows_, rows);
  }
  // These values come from the last file of the table, whose compression is kRle4.
  EXPECT_EQ(std::tuple(attribute_.x_resolution, attribute_.y_resolution, attribute_.resolution_unit,
                       attribute_.bmp_compression),
            std::tuple(2835, 1417, KW_ResolutionUnit::kPerMetre, 2));
  // The image has been decoded to its end, so a further call must fail.
  EXPECT_EQ(bmp_.DecodeImage(feeder_->context()), KW_DecodeStatus::kError);
  EXPECT_STREQ(bmp_.GetLastError(), "Any Uncontrol Error");
}

TEST_F(Bmp, Refusals) {
  Bytes far_pixels = File({});
  // Byte 13 is the top byte of the little-endian pixel offset at 10, which becomes 0x1000000, far
  // beyond the file.
  far_pixels[13] = 1;
  // 0x20000000 pixels of 32 bits come to 2^34 bits, more than 32 bits can count, and INT32_MIN has
  // no positive counterpart. The masks 0x3FF and 0x1F overlap. Runs of 4 and 5 make nine pixels in
  // a row of eight, and the two jumps leave the image, one to column 8 and one to the row past the
  // second.
  const std::pair<Bytes, const char*> cases[] = {
      {Noise(60), "Not A Bmp Image"},
      {File({.size = 16}), "Unsupported Bmp File"},
      {File({.depth = 16, .compression = kBitFields, .size = 108}), "Unsupported Bmp File"},
      {File({.depth = 2}), kCorrupt},
      {File({.width = 0}), kCorrupt},
      {File({.width = 0x20000000, .depth = 32}), kCorrupt},
      {File({.height = INT32_MIN}), kCorrupt},
      {File({.colors = 257}), kCorrupt},
      {File({.colors = -1}), kCorrupt},
      {File({.compression = 4}), kCorrupt},
      {File({.compression = kBitFields}), kCorrupt},
      {File({1, 1, 16, kBitFields}, Masks(0x7C00, 0x3FF, 0x1F)),
       "The Bitfield Bmp File Is Corrupt"},
      {far_pixels, "The Bmp File Is Corrupt, Unexpected Stream Offset"},
      {File({8, 1, 8, kRle8}, {4, 1, 5, 1}), kCorrupt},
      {File({8, 1, 4, kRle4}, {9, 1}), kCorrupt},
      {File({8, 1, 8, kRle8}, {0, 0, 0, 0}), kCorrupt},
      {File({8, 2, 8, kRle8}, {0, 2, 8, 0}), "The Bmp File Is Corrupt Or Not Supported"},
      {File({8, 2, 8, kRle8}, {0, 2, 0, 2}), "The Bmp File Is Corrupt Or Not Supported"},
  };
  for (const auto& [file, error] : cases) EXPECT_EQ(Read(file), error);
}

}  // namespace
}  // namespace test
