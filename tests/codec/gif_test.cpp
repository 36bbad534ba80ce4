/*
 * Builds small GIF files from blocks, reads them through the GIF module and checks rows, frame
 * data and error texts. Read adds the trailer and calls ParseHeader, ReadFrameCount and then
 * DecodeFrame for the listed frames, up to the first error. On the way the module calls back into
 * the fixture, where is_willing_ decides whether a palette or a seek is granted. Each Read clears
 * rows_, while frames_ and palette_requests_ go on growing.
 */
#include "testbed/imagetool/feeder.h"
#include "tests/codec/codec_test.h"

namespace test {
namespace {

using Row = std::pair<int32_t, Bytes>;
using testing::ElementsAre;

// Two bits per pixel leave codes 0 to 3 for colours, so clear is 4, end is 5 and the first free
// code is 6.
constexpr unsigned kClear = 4, kEnd = 5;

Bytes Screen(uint16_t width, uint16_t height, std::string_view signature = "GIF89a") {
  // 0x80 announces a global palette of two colours, the six nines; 1 is the background index and
  // 49 the aspect ratio byte.
  return Join({Text(signature), Little(width, 2), Little(height, 2), {0x80, 1, 49}, Bytes(6, 9)});
}

// Flag 0x80 announces a local palette, which the caller must add behind this, and 0x40
// interlacing.
Bytes Descriptor(uint16_t width, uint16_t height, uint8_t flags = 0, uint16_t left = 0) {
  return Join({{','}, Little(left, 2), Little(0, 2), Little(width, 2), Little(height, 2), {flags}});
}

// For four colours, each byte in a sub-block of its own. The codes must stay three bits wide.
Bytes Codes(const std::vector<unsigned>& codes) {
  Bytes packed((codes.size() * 3 + 7) / 8), data = {2};
  // Codes are packed from the lowest bit up: 4 and then 1 make 0b001100. The 2 already in data is
  // the minimum code size.
  for (size_t bit = 0; bit < codes.size() * 3; ++bit)
    packed[bit / 8] |= (codes[bit / 3] >> bit % 3 & 1) << bit % 8;
  for (const uint8_t byte : packed) data.insert(data.end(), {1, byte});
  return Join({data, {0}});
}

// A clear before each index keeps the table empty, so the codes don't outgrow three bits.
Bytes Pixels(const Bytes& indexes) {
  std::vector<unsigned> codes;
  for (const uint8_t index : indexes) codes.insert(codes.end(), {kClear, index});
  codes.push_back(kEnd);
  return Codes(codes);
}

Bytes Comment(const Bytes& text) {
  return Join({{'!', 0xFE, static_cast<uint8_t>(text.size())}, text, {0}});
}

// Reads byte by byte and records what it is told.
class Gif : public CodecTest, private IKW_GifClient {
 protected:
  // The error text, or nothing.
  std::string Read(const Bytes& blocks, std::vector<int32_t> frames = {0}) {
    // Tests go on using feeder_ after Read returns, so the file is kept in a member that outlives
    // the call.
    file_ = Join({blocks, {';'}});
    rows_.clear();
    feeder_.emplace(gif_, gif_.StartProgressive(*this), file_, 1);
    try {
      feeder_->Complete([&] { return gif_.ParseHeader(feeder_->context(), header_); });
      feeder_->Complete([&] { return gif_.ReadFrameCount(feeder_->context(), count_); });
      for (const int32_t frame : frames) {
        feeder_->Complete([&] { return gif_.DecodeFrame(feeder_->context(), frame, &attribute_); });
      }
      return "";
    } catch (const imagetool::LoadError& error) {
      return error.what();
    }
  }

  ICodec_GifModule& gif_ = *modules_->gif_module();
  std::optional<imagetool::Feeder<ICodec_GifModule>> feeder_;
  bool is_willing_ = true;
  KW_GifHeader header_;
  int32_t count_ = 0;
  CKW_DIBAttribute attribute_;
  std::vector<int32_t> palette_requests_;
  std::vector<KW_GifFrameInfo> frames_;
  std::vector<Row> rows_;

 private:
  uint32_t RecordPosition() override { return static_cast<uint32_t>(feeder_->position()); }
  KW_Buffer<uint8_t> AskLocalPalette(int32_t frame, int32_t size) override {
    palette_requests_.push_back(frame);
    KW_Buffer<uint8_t> palette;
    // An empty buffer is how this client refuses a palette.
    EXPECT_TRUE(palette.AllocateZeroed(is_willing_ ? size : 0));
    return palette;
  }
  bool InputRecordPosition(uint32_t position, const KW_GifFrameInfo& frame) override {
    // Recorded before the answer and in the order of the requests, so the index isn't the frame
    // number.
    frames_.push_back(frame);
    return is_willing_ && feeder_->Seek(position);
  }
  void ReadScanline(int32_t row, std::span<const uint8_t> indexes) override {
    rows_.emplace_back(row, ToBytes(indexes));
  }

  Bytes file_;
};

TEST_F(Gif, FramesComeInAnyOrderWithTheirOwnParameters) {
  // 0b1011 holds the transparency flag in bit 0, user input in bit 1 and the disposal method, 2,
  // in bits 2 to 4. The delay is 0x1234 and the transparent index 3.
  const Bytes control = {'!', 0xF9, 4, 0b1011, 0x34, 0x12, 3, 0};
  const Bytes plain_text = Join({{'!', 0x01, 12}, Bytes(12), {2, 'h', 'i', 0}});
  // The stray 0xAA between two blocks must be passed over.
  ASSERT_EQ(Read(Join({Screen(3, 1, "GIF88a"),
                       control,
                       Descriptor(1, 1),
                       Pixels({1}),
                       {0xAA},
                       Descriptor(2, 1, 0x80, 1),
                       {1, 2, 3, 4, 5, 6},
                       Pixels({2, 3}),
                       control,
                       plain_text,
                       Descriptor(1, 1),
                       Pixels({0})}),
                 {2, 0, 1, 1}),
            "");
  EXPECT_THAT(header_, testing::FieldsAre(3, 1, testing::SizeIs(6), 1));
  EXPECT_EQ(count_, 3);
  EXPECT_THAT(rows_, ElementsAre(Row(0, {0}), Row(0, {1}), Row(0, {2, 3}), Row(0, {2, 3})));
  const auto control_of = [](const KW_GifFrameInfo& frame) {
    return std::tuple(frame.delay, frame.user_input, frame.transparent_index,
                      frame.disposal_method);
  };
  EXPECT_EQ(control_of(frames_[1]), std::tuple(0x1234, true, 3, 2));
  // Frame 2 was asked for first. The plain text before it has used up the second control block, so
  // the defaults apply.
  EXPECT_EQ(control_of(frames_[0]), std::tuple(0, false, -1, 0));
  EXPECT_EQ(control_of(frames_[2]), control_of(frames_[0]));
  EXPECT_EQ(ToBytes(frames_[2].local_palette), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(frames_[2].rect.right, 3);
  // Frame 1 was decoded twice, but its palette is asked for once.
  EXPECT_THAT(palette_requests_, ElementsAre(1));
  EXPECT_EQ(std::pair(attribute_.gif_left, attribute_.aspect_ratio), std::pair(1, 49.0f));

  EXPECT_EQ(gif_.DecodeFrame(feeder_->context(), 3), KW_DecodeStatus::kError);
  EXPECT_STREQ(gif_.GetLastError(), "");
}

TEST_F(Gif, InterlacingSkipsEmptyPasses) {
  // The passes start at rows 0, 4, 2 and 1 with steps of 8, 8, 4 and 2. With two rows, the second
  // and third pass are empty and must be skipped.
  const std::vector<int32_t> orders[] = {{0}, {0, 1}, {0, 2, 1, 3}, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}};
  for (const auto& order : orders) {
    const auto height = static_cast<uint16_t>(order.size());
    ASSERT_EQ(
        Read(Join({Screen(1, height), Descriptor(1, height, 0x40), Pixels(Bytes(height + 3, 1))})),
        "");
    std::vector<int32_t> delivered;
    for (const Row& row : rows_) delivered.push_back(row.first);
    EXPECT_EQ(delivered, order);
  }
}

TEST_F(Gif, EndsOfFrames) {
  const Bytes start = Join({Screen(2, 2), Descriptor(2, 2)});
  // After a first pixel 6 is the next free code, so 1, 6 gives 1, 1, 1, and then the data ends too
  // soon. Right after a clear, 6 has no string to build on, and 7 lies beyond the next free code.
  const std::tuple<Bytes, std::string, std::vector<Row>> cases[] = {
      // An early end code leaves the previous row's bytes in the rest of the row.
      {Join({start, Pixels({1, 2, 3})}), "", {{0, {1, 2}}, {1, {3, 2}}}},
      {Join({start, Codes({1, 2, kClear, 3, 0})}), "", {{0, {1, 2}}, {1, {3, 0}}}},
      {Join({start, Codes({1, 6})}), "Decode Image Data Error", {{0, {1, 1}}}},
      {Join({start, Codes({})}), "Decode Image Data Error", {}},
      {Join({start, Codes({kClear, 6, kEnd})}), "Decode Image Data Error", {}},
      {Join({start, Codes({kClear, 1, 7})}), "Decode Error, Out Of Range", {}},
      {Join({start, {12, 1, 0, 0}}), "Code Length Out Of Range", {}},
      {Join({Screen(2, 2), Descriptor(0, 2), Pixels({1})}), "", {}},
      {Join({Screen(2, 2), Descriptor(2, 1, 0, 1)}),
       "Image Data Out Of LSD, The File May Be Corrupt",
       {}},
      {Join({Screen(0, 2), Descriptor(0, 1)}), "No Image Header Info", {}},
      {Screen(1, 1, "GIF89b"), "Not A Gif Image", {}},
  };
  for (const auto& [file, error, rows] : cases) {
    EXPECT_EQ(Read(file), error);
    EXPECT_EQ(rows_, rows);
  }
}

TEST_F(Gif, TheClientCanRefuse) {
  is_willing_ = false;
  EXPECT_EQ(Read(Join({Screen(1, 1), Descriptor(1, 1), Pixels({0})})),
            "Error Read Record Position Data");
  // The palette is asked for before the seek, so its refusal shows first.
  EXPECT_EQ(Read(Join({Screen(1, 1), Descriptor(1, 1, 0x80), Bytes(6), Pixels({0})})),
            "Out Of Memory");
}

TEST_F(Gif, TheLastCommentMayHoldAuthorAndTime) {
  const Bytes start = Join(
      {Screen(1, 1), Comment(Join({{1, 'X', 20}, Bytes(20, 'x')})), Descriptor(1, 1), Pixels({0})});
  // The first byte, W, is 87, which as a length exceeds the 30 bytes of the comment, so no author
  // is read. The earlier, well-formed comment doesn't count either.
  ASSERT_EQ(Read(Join({start, Comment(Text("Written by an ordinary program"))})), "");
  EXPECT_TRUE(attribute_.author.IsEmpty());
  ASSERT_EQ(Read(Join({start, Comment(Join({{2, 'A', 'l', 20}, Bytes(20, 't')}))})), "");
  EXPECT_EQ(attribute_.author.View(), "Al");
  EXPECT_EQ(TimeOf(attribute_), std::string(20, 't'));
}

}  // namespace
}  // namespace test
