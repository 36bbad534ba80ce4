/*
 * Decodes a PNG stream through libpng, row by row or as a whole image. The setters only note
 * wishes in `requested_`; UpdateInfo hands them to libpng and keeps them in `applied_`. libpng
 * moves forward only, so `started_` and `rows_read_` record how far it has come, and a request for
 * something already passed reads the header again and repeats `applied_`. Reading goes through
 * Run, which marks the session as used up after an error, so that the next request starts afresh.
 */
#include "codec/png/png_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "codec/png/png_session.h"
#include "core/checked_math.h"
#include "core/stream.h"

using codec::png::Session;

namespace {

constexpr int32_t kSignatureSize = 8;

// What the caller wants done to the rows. It is kept apart from libpng's own state, which a
// restart throws away.
struct Transforms {
  struct Filler {
    ICodec_PngDecoder::FillerPosition position;
    int32_t value;
  };

  bool strip_16 = false;
  bool strip_alpha = false;
  bool expand_gray = false;
  bool gray_to_rgb = false;
  bool expand_palette = false;
  bool bgr = false;
  bool swap_alpha = false;
  bool swap_bytes = false;
  bool trns_to_alpha = false;
  std::optional<Filler> filler;
  std::optional<png_color_16> background;
  double screen_gamma = 1.0;
};

// Only inside Session::Run, straight after the header.
void Apply(const Transforms& wanted, Session& session) {
  png_structp png = session.png();
  png_infop info = session.info();
  // This stays the file's own type throughout the function, since the png_set calls change `info`
  // only through png_read_update_info at the end.
  const int color_type = png_get_color_type(png, info);
  // Grey (0) and grey with alpha (4) lack the colour bit, 2. RGB (2), palette (3) and RGB with
  // alpha (6) have it.
  const bool is_gray = (color_type & PNG_COLOR_MASK_COLOR) == 0;

  if (wanted.strip_16) png_set_strip_16(png);
  if (wanted.strip_alpha) png_set_strip_alpha(png);
  // Plain grey is enough to test for, as PNG allows grey with alpha at 8 and 16 bits only.
  if (wanted.expand_gray && color_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  // RGB samples have at least 8 bits, so narrower ones are widened first. png_set_expand also
  // turns a palette into RGB and tRNS into alpha.
  if (wanted.gray_to_rgb && png_get_bit_depth(png, info) < 8) png_set_expand(png);
  if (wanted.gray_to_rgb && is_gray) png_set_gray_to_rgb(png);
  if (wanted.expand_palette && color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (wanted.bgr) png_set_bgr(png);
  if (wanted.swap_alpha) png_set_swap_alpha(png);
  if (wanted.swap_bytes) png_set_swap(png);
  if (wanted.trns_to_alpha && png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (wanted.filler) {
    png_set_filler(png, wanted.filler->value, static_cast<int>(wanted.filler->position));
  }
  session.SetGamma(wanted.screen_gamma);

  png_color_16p file_background = nullptr;
  // The caller's colour wins over the file's bKGD chunk. It counts as screen gamma and needs no
  // expansion, whereas the file's colour is in the file's gamma and in its own bit depth or
  // palette index, which libpng has to expand.
  if (wanted.background) {
    png_set_background(png, &*wanted.background, PNG_BACKGROUND_GAMMA_SCREEN, false, 1.0);
  } else if (png_get_bKGD(png, info, &file_background)) {
    png_set_background(png, file_background, PNG_BACKGROUND_GAMMA_FILE, true, 1.0);
  }
  // Has to follow all the transforms, because Shape::Of reads its results. With `strip_16`, for
  // example, a row of 10 RGB pixels at 16 bits goes from 60 bytes to 30.
  png_read_update_info(png, info);
}

// The rows that libpng delivers.
struct Shape {
  // Describes the file's own rows before png_read_update_info and the transformed rows after it.
  // Width and height fit an int32_t because PNG limits them to 2^31 - 1.
  static Shape Of(const Session& session) {
    png_structp png = session.png();
    png_infop info = session.info();
    return {.width = static_cast<int32_t>(png_get_image_width(png, info)),
            .height = static_cast<int32_t>(png_get_image_height(png, info)),
            .channels = png_get_channels(png, info),
            .bit_depth = png_get_bit_depth(png, info),
            .row_bytes = static_cast<int32_t>(png_get_rowbytes(png, info)),
            .color_type = static_cast<KW_PngColorType>(png_get_color_type(png, info))};
  }
  bool operator==(const Shape&) const = default;

  int32_t width = 0;
  int32_t height = 0;
  int32_t channels = 0;
  int32_t bit_depth = 0;
  int32_t row_bytes = 0;
  KW_PngColorType color_type = KW_PngColorType::kGray;
};

class CCodec_PngDecoder final : public ICodec_PngDecoder {
 public:
  CCodec_PngDecoder(IKW_FileRead& stream, KW_StreamPtr<IKW_FileRead>&& owned_stream,
                    codec::ErrorText& error)
      : stream_(stream),
        owned_stream_(std::move(owned_stream)),
        session_(Session::Direction::kRead, error) {}

  bool LoadFromStream(CKW_DIBAttribute* attribute) {
    std::array<png_byte, kSignatureSize> signature;
    if (!stream_.ReadAt(signature.data(), 0, kSignatureSize)) return session_.Fail("Read Error");
    if (png_sig_cmp(signature.data(), 0, kSignatureSize) != 0)
      return session_.Fail("Not A PNG File");
    if (!BeginRead()) return false;
    // At this point libpng has read the chunks ahead of the image data, and no others.
    if (attribute) session_.ReadAttributes(*attribute);
    shape_ = Shape::Of(session_);
    return true;
  }

  bool UpdateInfo() override {
    // libpng takes transforms only once, and only before the first row.
    if ((started_ || applied_) && !BeginRead()) return false;
    if (!Run([&] { Apply(requested_, session_); })) return false;
    // Recorded only on success. After a failure, a restart repeats the transforms that last
    // worked.
    applied_ = requested_;
    shape_ = Shape::Of(session_);
    // The cached image was made with the earlier transforms. Pointers that ReadImage has returned
    // end with it.
    image_.Reset();
    return true;
  }

  bool ReadRow(int32_t pass, int32_t line, uint8_t* dest) override {
    if (!dest) return session_.Fail("Input Buffer Should Not Null");
    if (pass < 0 || pass >= pass_count_) return session_.Fail("Error Input Pass Number");
    if (line < 0 || line >= shape_.height) return session_.Fail("Error Input Line Number");
    const int64_t wanted = int64_t{pass} * shape_.height + line;
    if (rows_read_ == wanted + 1) return session_.Fail("The Same Scanline You Read Last Time");
    // A row further on is reached by reading ahead; a row already passed needs a new start.
    if ((rows_read_ == kNoRows || wanted < rows_read_) && !BeginOrRestartRows()) return false;
    return Run([&] {
      // Earlier passes over the wanted line add their pixels on the way.
      for (; rows_read_ <= wanted; ++rows_read_) {
        // Unwanted rows have to be decoded too, because PNG filters can refer to the row before. A
        // null row makes libpng do that without storing the pixels.
        png_read_row(session_.png(), rows_read_ % shape_.height == line ? dest : nullptr, nullptr);
      }
    });
  }

  const uint8_t* ReadImage() override {
    if (!image_.empty()) return image_.data();
    if (!BeginOrRestartRows()) return nullptr;
    // ReadAllRows does not count its rows, so a later ReadRow must start again and not trust the
    // position.
    rows_read_ = kNoRows;
    // A size that overflows is reported in the same way as a failed allocation.
    const std::optional<size_t> size = CheckedProduct(shape_.height, shape_.row_bytes);
    if (!size || !image_.AllocateUninitialized(*size)) {
      session_.Fail(codec::png::kOutOfMemory);
      return nullptr;
    }
    // A partly read image is dropped, so that the next call does not return it as the cached one.
    if (!Run([this] { ReadAllRows(); })) image_.Reset();
    return image_.data();
  }

  int32_t GetPassCount() override {
    if (pass_count_ == kNoPasses) session_.Fail("Get Pass Number Fail");
    return pass_count_;
  }
  int32_t GetWidth() const override { return shape_.width; }
  int32_t GetHeight() const override { return shape_.height; }
  int32_t CountComponents() const override { return shape_.channels; }
  int32_t GetBitDepth() const override { return shape_.bit_depth; }
  int32_t GetRowBytes() const override { return shape_.row_bytes; }
  KW_PngColorType GetColorType() const override { return shape_.color_type; }

  void SetScreenGamma(double gamma) override { requested_.screen_gamma = gamma; }
  void SetStrip16() override { requested_.strip_16 = true; }
  void SetStripAlpha() override { requested_.strip_alpha = true; }
  void SetExpandGray() override { requested_.expand_gray = true; }
  void SetExpandPalette() override { requested_.expand_palette = true; }
  void SetGrayToRgb() override { requested_.gray_to_rgb = true; }
  void SetBgr() override { requested_.bgr = true; }
  void SetSwapAlpha() override { requested_.swap_alpha = true; }
  void SetSwapBytes() override { requested_.swap_bytes = true; }
  void SetFiller(FillerPosition position, int32_t value) override {
    requested_.filler = {position, value};
  }
  void SetTrnsToAlpha() override { requested_.trns_to_alpha = true; }
  // The lowest byte is the grey value, followed by red, green and blue: 0x40302010 gives grey
  // 0x10, red 0x20, green 0x30 and blue 0x40.
  void SetBackground(uint32_t color) override {
    const auto byte = [color](int shift) { return static_cast<uint8_t>(color >> shift); };
    requested_.background = {.red = byte(8), .green = byte(16), .blue = byte(24), .gray = byte(0)};
  }

 private:
  // Differs from 0, which means that the first row comes next.
  static constexpr int64_t kNoRows = -1;
  static constexpr int32_t kNoPasses = -1;

  static void ReadBytes(png_structp png, png_bytep dest, size_t count) {
    auto& decoder = *static_cast<CCodec_PngDecoder*>(png_get_io_ptr(png));
    // `position_` is not negative, so a sum that fits an int32_t shows that `count` fits the cast
    // below as well.
    const std::optional<int32_t> end = CheckedSum<int32_t>(decoder.position_, count);
    if (count == 0) return;
    if (!end || !decoder.stream_.ReadAt(dest, decoder.position_, static_cast<int32_t>(count))) {
      png_error(png, "Read Error, Not Enough Buffer");
    }
    // png_error does not return, so the position moves only after a full read.
    decoder.position_ = *end;
  }

  // After an error libpng is of no further use: whatever comes next starts again.
  template <class Calls>
  bool Run(const Calls& calls) {
    if (session_.Run(calls)) return true;
    started_ = true;
    rows_read_ = kNoRows;
    return false;
  }

  // Reads everything before the image data.
  bool BeginRead() {
    started_ = true;
    rows_read_ = kNoRows;
    // LoadFromStream has checked the signature. Reading resumes behind it, and png_set_sig_bytes
    // tells libpng not to expect it.
    position_ = kSignatureSize;
    const bool read = session_.Open() && Run([this] {
                        png_set_read_fn(session_.png(), this, ReadBytes);
                        png_set_sig_bytes(session_.png(), kSignatureSize);
                        png_read_info(session_.png(), session_.info());
                        // Gives 7 for an interlaced file and 1 for others, and has libpng put the
                        // pixels of each pass in their places. It must come before
                        // png_read_update_info.
                        pass_count_ = png_set_interlace_handling(session_.png());
                      });
    started_ = !read;
    return read;
  }

  // Puts libpng before its first row. A fresh reading is used as it stands; a used one is opened
  // again with the transforms in force, without any requested since.
  bool BeginOrRestartRows() {
    if (started_) {
      if (!BeginRead() || (applied_ && !Run([this] { Apply(*applied_, session_); }))) return false;
      // Callers have sized their rows by the first reading; a file can change in between.
      if (Shape::Of(session_) != shape_) {
        // BeginRead has just cleared this. Setting it again keeps the next call from using the
        // changed file as a fresh reading.
        started_ = true;
        return session_.Fail("Read Error");
      }
    }
    // Set before any row is read, so that the next start opens the session again.
    started_ = true;
    rows_read_ = 0;
    return true;
  }

  void ReadAllRows() {
    // Each pass covers the whole image and adds to the pixels already there, so the last byte of a
    // row may be cleared in the first pass only. A 1-bit row of 10 pixels, for example, takes 2
    // bytes, with 6 padding bits in the second.
    for (int32_t pass = 0; pass < pass_count_; ++pass) {
      for (uint8_t* row = image_.begin(); row != image_.end(); row += shape_.row_bytes) {
        // libpng leaves the padding bits of a row as it finds them.
        if (pass == 0) row[shape_.row_bytes - 1] = 0;
        png_read_row(session_.png(), row, nullptr);
      }
    }
    // Reads the chunks behind the image data; an error there also fails ReadImage.
    png_read_end(session_.png(), session_.info());
  }

  IKW_FileRead& stream_;
  // Null when the caller keeps the stream. Reading goes through `stream_` in both cases.
  const KW_StreamPtr<IKW_FileRead> owned_stream_;
  int32_t position_ = 0;
  Session session_;
  Shape shape_;
  int32_t pass_count_ = kNoPasses;
  Transforms requested_;
  // What the last UpdateInfo put into effect, and a restart repeats.
  std::optional<Transforms> applied_;
  // Whether libpng has left the place before the first row.
  bool started_ = false;
  // Pass times height plus line of the row that libpng delivers next.
  int64_t rows_read_ = kNoRows;
  KW_Buffer<uint8_t> image_;
};

}  // namespace

std::unique_ptr<ICodec_PngDecoder> NewPngDecoder(IKW_FileRead* stream, bool take_over,
                                                 CKW_DIBAttribute* attribute,
                                                 codec::ErrorText& error) {
  // Leaves the error text alone, so a message that the caller has set for a missing stream
  // survives.
  if (!stream) return nullptr;
  // Ownership is settled before anything can fail, so a stream that was taken over is released on
  // the failing paths too.
  KW_StreamPtr<IKW_FileRead> owned_stream(take_over ? stream : nullptr);
  auto decoder = std::make_unique<CCodec_PngDecoder>(*stream, std::move(owned_stream), error);
  if (!decoder) error.Set(codec::png::kOutOfMemory);
  if (!decoder || !decoder->LoadFromStream(attribute)) return nullptr;
  return decoder;
}
