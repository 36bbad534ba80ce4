/*
 * Decodes a GIF file into full-screen RGBA frames. Load draws the frames in turn onto one shared
 * screen, copies it out after each, and only then applies that frame's disposal. During decoding
 * InputRecordPosition must be called before any row, as it stores the frame that ReadScanline and
 * the disposal go by.
 */
#include <algorithm>
#include <optional>

#include "testbed/imagetool/feeder.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {
namespace {

constexpr int32_t kPixelSize = 4;
constexpr size_t kPaletteEntrySize = 3;
// Values of the GIF format; any other leaves the screen as drawn.
enum Disposal { kRestoreBackground = 2, kRestorePrevious = 3 };

class GifLoader final : private IKW_GifClient {
 public:
  GifLoader(ICodec_GifModule& gif, Bytes file, const LoadOptions& options)
      : gif_(gif),
        options_(options),
        feeder_(gif, gif.StartProgressive(*this), file, options.piece_size) {}

  Frames Load() {
    feeder_.Complete([this] { return gif_.ParseHeader(feeder_.context(), header_); });
    int32_t count = 0;
    feeder_.Complete([&] { return gif_.ReadFrameCount(feeder_.context(), count); });
    screen_.emplace(header_.width, header_.height, kPixelSize, options_);
    // A file without frames still yields one image, the untouched screen.
    if (count == 0) return {*screen_};

    Frames frames;
    for (int32_t index = 0; index < count && frames.size() < options_.most_frames; ++index) {
      // Copied before decoding, because the disposal method becomes known only during DecodeFrame,
      // when the screen may already be changing.
      const Image before = *screen_;
      feeder_.Complete([&] { return gif_.DecodeFrame(feeder_.context(), index); });
      frames.push_back(*screen_);
      if (frame_.disposal_method == kRestorePrevious) screen_ = before;
      if (frame_.disposal_method == kRestoreBackground) ClearFrame();
    }
    return frames;
  }

 private:
  // Unread input does not count: with 100 bytes fed and 30 of them left, the position is 70.
  uint32_t RecordPosition() override { return static_cast<uint32_t>(feeder_.position()); }

  KW_Buffer<uint8_t> AskLocalPalette(int32_t, int32_t size) override {
    KW_Buffer<uint8_t> palette;
    // A failed allocation is passed on as an empty buffer.
    return palette.AllocateUninitialized(size) ? std::move(palette) : KW_Buffer<uint8_t>();
  }

  bool InputRecordPosition(uint32_t position, const KW_GifFrameInfo& frame) override {
    frame_ = frame;
    return feeder_.Seek(position);
  }

  void ReadScanline(int32_t row, Bytes indexes) override {
    const Bytes palette =
        frame_.local_palette.empty() ? header_.global_palette : frame_.local_palette;
    auto pixel = FrameRow(frame_.rect.top + row).begin();
    for (const uint8_t index : indexes) {
      // Skipped pixels keep what earlier frames drew. The size check guards the palette: 12 bytes
      // are 4 entries, so index 4 is skipped. The copy returns the position after blue, where the
      // opaque alpha goes.
      if (index != frame_.transparent_index && index < palette.size() / kPaletteEntrySize) {
        *std::copy_n(&palette[index * kPaletteEntrySize], kPaletteEntrySize, pixel) = UINT8_MAX;
      }
      pixel += kPixelSize;
    }
  }

  // The right edge is exclusive: left 2 and right 5 give bytes 8 to 19, or 3 pixels.
  std::span<uint8_t> FrameRow(int32_t y) {
    return screen_->Row(y)
        .first(frame_.rect.right * kPixelSize)
        .subspan(frame_.rect.left * kPixelSize);
  }

  // Zeroes alpha too, so the area becomes transparent and does not take a background color.
  void ClearFrame() {
    for (int32_t y = frame_.rect.top; y < frame_.rect.bottom; ++y)
      std::ranges::fill(FrameRow(y), 0);
  }

  ICodec_GifModule& gif_;
  const LoadOptions& options_;
  Feeder<ICodec_GifModule> feeder_;
  KW_GifHeader header_;
  KW_GifFrameInfo frame_;
  std::optional<Image> screen_;
};

}  // namespace

Frames LoadGif(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  return GifLoader(*modules.gif_module(), file, options).Load();
}

}  // namespace imagetool
