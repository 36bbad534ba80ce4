/*
 * Times our fax, LZW, GIF, PNG, JPEG and Flate codecs against the peer functions on equal inputs,
 * and requires equal results. MeasureAll makes one photograph and hands it to the formats as a
 * picture, a bitmap or palette indexes, while the fax gets a page of its own. Image decoders go
 * through CompareDecoders, which gives each side a blank picture to fill, and plain byte streams
 * go through CompareStreams. The compressed input comes from the peer's encoder for fax, LZW and
 * GIF, and from our own for PNG, JPEG and Flate.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include "bench/codec/peers.h"
#include "bench/codec/pictures.h"
#include "bench/support/measure.h"
#include "codec/module_manager.h"
#include "graphics/bitmap/dib_bitmap.h"

namespace bench {
namespace {

// A page takes milliseconds, so its times need more rounds to settle.
constexpr int kPageRounds = 101;
constexpr int kPhotoRounds = 11;

// Asks for the rows in order from the top and takes pitch() bytes of each, so a decoder's row must
// hold at least that many.
void ReadRows(ICodec_ScanlineDecoder& decoder, Picture& picture) {
  for (int32_t y = 0; y < picture.height; ++y) {
    std::copy_n(decoder.GetRowData(y), picture.pitch(), picture.Row(y));
  }
}

// Both sides decode into a picture of their own, which must then be the same.
template <class Ours, class Peer>
Picture CompareDecoders(const char* name, const Picture& shape, Ours ours, Peer peer, int rounds,
                        const char* note = nullptr) {
  // Allocated once, outside the timed lambdas, so every run of a side writes into the same memory.
  Picture our_result = shape.Blank(), their_result = shape.Blank();
  Compare(
      name, [&] { ours(our_result); }, [&] { peer(their_result); }, rounds, 1, note);
  // Looks at what the last run of each side left behind, which keeps the comparison out of the
  // timing. The two results are held against each other and not against `shape`, since JPEG does
  // not give the photograph back exactly.
  Require(our_result.pixels == their_result.pixels, name);
  return our_result;
}

// Both sides decode into new memory, which the peer is told the size of.
template <class Peer>
void CompareStreams(const char* name, ICodec_FlateModule& flate, std::span<const uint8_t> stream,
                    bool lzw, const Bytes& expected, Peer peer) {
  const auto ours = [&] { return flate.DecodeFlateOrLzw(stream, {.lzw = lzw}); };
  const auto theirs = [&] {
    KW_Buffer<uint8_t> bytes;
    // Allocated within the timed part, as our decoder also returns its bytes in memory of its own.
    Require(bytes.AllocateUninitialized(expected.size()), "memory");
    peer(bytes.span());
    return bytes;
  };
  // Each side runs once before the timing and must give exactly the expected bytes.
  Require(
      std::ranges::equal(ours().value().data, expected) && std::ranges::equal(theirs(), expected),
      name);
  Compare(name, ours, theirs, kPhotoRounds);
}

void MeasureFax(ICodec_FaxModule& fax) {
  const Picture page = ScannedPage();
  Picture inverted = page;
  // The page has 1 for white and the peer's encoder wants 0, so each byte is complemented: 0xFF,
  // eight white pixels, becomes 0x00.
  std::ranges::transform(page.pixels, inverted.pixels.begin(), std::bit_not<uint8_t>());
  const peer::Tiff tiff = peer::EncodeG4(inverted);
  CompareDecoders(
      "fax-decode", page,
      [&](Picture& result) {
        // A negative k stands for Group 4, as in the fax filter of PDF, and black_is_1 gives the
        // polarity that libtiff decodes to. Both results thus equal `inverted`; `page` only lends
        // its shape.
        ReadRows(*fax.CreateDecoder(tiff.strip(), page.width, page.height,
                                    {.k = -1, .black_is_1 = true}),
                 result);
      },
      [&](Picture& result) { peer::DecodeTiff(tiff, result.pixels); }, kPageRounds);

  const auto encode = [&] {
    return fax.EncodeG4(page.pixels, page.width, page.height, page.pitch());
  };
  // libtiff closes the strip with two end-of-line codes of 12 bits, together 3 bytes, which our
  // encoder leaves out. The cut also works when the data end inside a byte: the code starts with
  // eleven zeros, so the rest of that byte is zero, just like padding.
  constexpr size_t kEndOfBlockSize = 3;
  Require(
      std::ranges::equal(encode().value(), tiff.strip().first(tiff.strip_size - kEndOfBlockSize)),
      "fax-encode");
  Compare(
      "fax-encode", encode, [&] { peer::EncodeG4(inverted); }, kPageRounds);
}

// Has the whole file at hand, and copies the rows of its first frame.
class GifReader final : private IKW_GifClient {
 public:
  GifReader(ICodec_GifModule& gif, std::span<const uint8_t> file, Picture& result)
      : gif_(gif), file_(file), result_(result), context_(gif.StartProgressive(*this)) {}

  // Each step must report kDone before the next one starts, and && stops at the first that does
  // not. MeasureGif makes a new reader for each run, so this is called once per object.
  bool Read() {
    constexpr auto kDone = KW_DecodeStatus::kDone;
    KW_GifHeader header;
    int32_t count;
    gif_.InputProgressive(*context_, file_);
    return gif_.ParseHeader(*context_, header) == kDone &&
           gif_.ReadFrameCount(*context_, count) == kDone &&
           gif_.DecodeFrame(*context_, 0) == kDone;
  }

 private:
  // The offset of the next unread byte: of 1,000 bytes with 300 remaining it is 700. This also
  // holds after InputRecordPosition, because any input given to the context reaches to the end of
  // the file.
  uint32_t RecordPosition() override {
    return file_.size() - gif_.GetRemainingInput(*context_).size();
  }
  // The compared pictures hold palette indexes and no colours, so no memory is offered for a
  // palette.
  KW_Buffer<uint8_t> AskLocalPalette(int32_t, int32_t) override { return {}; }
  bool InputRecordPosition(uint32_t position, const KW_GifFrameInfo&) override {
    gif_.InputProgressive(*context_, file_.subspan(position));
    return true;
  }
  // An index takes one byte, as does a pixel of the 8-bit result, so the span must not be longer
  // than the width.
  void ReadScanline(int32_t row, std::span<const uint8_t> indexes) override {
    std::ranges::copy(indexes, result_.Row(row));
  }

  ICodec_GifModule& gif_;
  const std::span<const uint8_t> file_;
  Picture& result_;
  // Declared last, so that the members above are set by the time StartProgressive receives `*this`
  // as its client.
  const ICodec_GifModule::Context context_;
};

void MeasureGif(ICodec_GifModule& gif, const Picture& indexed) {
  const Bytes file = peer::EncodeGif(indexed);
  CompareDecoders(
      "gif-decode", indexed,
      [&](Picture& result) { Require(GifReader(gif, file, result).Read(), gif.GetLastError()); },
      [&](Picture& result) { peer::DecodeGif(file, result); }, kPhotoRounds);
}

void MeasurePng(ICodec_PngModule& png, const CKW_DIBitmap& bitmap, const Picture& photo) {
  const KW_Buffer<uint8_t> file = png.EncodeToMemory(bitmap, /*interlace=*/false).value();
  const auto ours = [&](Picture& result) {
    // Every run makes a decoder of its own and reads the rows from the top, straight into the
    // picture. Blue comes first on both sides, as the peer calls png_set_bgr.
    const auto decoder = png.CreateDecoderFromMemory(file);
    decoder->SetBgr();
    decoder->SetScreenGamma(2.2);
    decoder->UpdateInfo();
    for (int32_t y = 0; y < photo.height; ++y) decoder->ReadRow(0, y, result.Row(y));
  };
  CompareDecoders(
      "png-decode", photo, ours, [&](Picture& result) { peer::DecodePng(file, result); },
      kPhotoRounds);
}

void MeasureJpeg(ICodec_JpegModule& jpeg, const CKW_DIBitmap& bitmap, const Picture& photo) {
  const KW_Buffer<uint8_t> file = jpeg.Encode(bitmap, /*quality=*/90).value();
  const auto ours = [&](Picture& result) {
    ReadRows(*jpeg.CreateDecoder(file, 0, 0, 0, true), result);
  };
  constexpr struct {
    const char* name;
    peer::JpegRows rows;
    const char* note;
  } kWays[] = {
      {"jpeg-decode", peer::JpegRows::kInPlace,
       "the peer writes into the picture, ours is copied out of its row buffer"},
      {"jpeg-decode-copied", peer::JpegRows::kCopied, "both are copied out of a row buffer"},
  };
  // Only the peer's way of delivering rows changes between the two; our side does the same work in
  // both.
  for (const auto& way : kWays) {
    CompareDecoders(
        way.name, photo, ours, [&](Picture& result) { peer::DecodeJpeg(file, result, way.rows); },
        3 * kPhotoRounds, way.note);
  }
}

void MeasureAll() {
  const auto modules = CCodec_ModuleManager::Create();
  ICodec_FlateModule& flate = *modules->flate_module();
  Picture photo = Photograph();
  // The bitmap is given the pixels by address. `photo` is declared before it, so it is destroyed
  // later, and nothing below changes it.
  const auto bitmap = CKW_DIBitmap::New(photo.width, photo.height, KW_BitmapFormatCode::kRgb24,
                                        photo.pixels.data(), photo.pitch());
  MeasureFax(*modules->fax_module());
  const peer::Tiff lzw = peer::EncodeLzw(photo);
  CompareStreams("lzw-decode", flate, lzw.strip(), /*lzw=*/true, photo.pixels,
                 [&](std::span<uint8_t> bytes) { peer::DecodeTiff(lzw, bytes); });
  MeasureGif(*modules->gif_module(), Quantized(photo));
  MeasurePng(*modules->png_module(), *bitmap, photo);
  MeasureJpeg(*modules->jpeg_module(), *bitmap, photo);
  const KW_Buffer<uint8_t> deflated = flate.Encode(photo.pixels).value();
  CompareStreams("flate-decode", flate, deflated, /*lzw=*/false, photo.pixels,
                 [&](std::span<uint8_t> bytes) { peer::Inflate(deflated, bytes); });
}

}  // namespace
}  // namespace bench

int main() { bench::MeasureAll(); }
