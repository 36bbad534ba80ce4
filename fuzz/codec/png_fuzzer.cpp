/*
 * Repairs the chunk checksums of the input and reads the resulting file in two ways.
 * ReadWithTransforms decodes it from memory with a selection of transforms; the progressive
 * decoder then takes it in pieces and puts its rows into the buffer of Client. The checksum of the
 * raw input makes the choices for both, so the same input always takes the same path.
 */
#include <zlib.h>

#include <algorithm>
#include <array>

#include "fuzz/codec/harness.h"

namespace {

// Checksums would keep nearly every mutation from the decoder, so they are put right.
std::vector<uint8_t> WithValidChecksums(fuzz::Bytes input) {
  constexpr size_t kSignatureSize = 8, kField = 4;
  std::vector<uint8_t> file(input.begin(), input.end());
  // Besides its data a chunk has a length, a type and a checksum of 4 bytes each. The condition
  // also keeps the subtraction below from wrapping.
  for (size_t at = kSignatureSize; at + 3 * kField <= file.size();) {
    const size_t size = LoadBigEndian<uint32_t>(&file[at]);
    // A chunk that claims more data than is left stays as it is, with everything after it.
    if (size > file.size() - at - 3 * kField) break;
    // The checksum covers type and data but not the length. For 13 bytes of data in a chunk at 8
    // it spans bytes 12 to 28 and is stored at 29, and the next chunk starts at 33.
    const uLong checksum = crc32(0, &file[at + kField], kField + size);
    at += 3 * kField + size;
    StoreBigEndian(&file[at - kField], static_cast<uint32_t>(checksum));
  }
  return file;
}

void ReadWithTransforms(fuzz::Harness& harness, fuzz::Bytes file, size_t choice) {
  using Decoder = ICodec_PngDecoder;
  const auto decoder =
      harness.modules->png_module()->CreateDecoderFromMemory(file, &harness.attribute);
  if (!decoder || int64_t{decoder->GetWidth()} * decoder->GetHeight() > 100'000) return;
  for (const auto request :
       {&Decoder::SetStrip16, &Decoder::SetStripAlpha, &Decoder::SetExpandGray,
        &Decoder::SetExpandPalette, &Decoder::SetGrayToRgb, &Decoder::SetBgr,
        &Decoder::SetSwapAlpha, &Decoder::SetSwapBytes, &Decoder::SetTrnsToAlpha}) {
    // The lowest bit goes with the first setter: a choice of 5 calls SetStrip16 and SetExpandGray.
    // Nine halvings later, bits 9 and 10 of the original value decide on filler and background.
    if (choice % 2) (*decoder.*request)();
    choice /= 2;
  }
  if (choice & 1) decoder->SetFiller(Decoder::FillerPosition::kAfter, 255);
  if (choice & 2) decoder->SetBackground(0x10203040);
  // The transforms can change the length of a row, so the buffer is sized only after this call.
  decoder->UpdateInfo();
  std::vector<uint8_t> row(decoder->GetRowBytes());
  // Asks for the middle of the last pass first, then goes back to the first row of the first pass.
  decoder->ReadRow(decoder->GetPassCount() - 1, decoder->GetHeight() / 2, row.data());
  decoder->ReadRow(0, 0, row.data());
  decoder->ReadImage();
}

// Offers a row of exactly the size that the chosen colour type needs.
class Client final : public IKW_PngClient {
 public:
  explicit Client(size_t choice) : channels_(1 + choice % 4) {}

  bool ReadHeader(const Header& header, KW_PngColorType& color_type, double&) override {
    using enum KW_PngColorType;
    color_type = std::array{kGray, kGrayAlpha, kRgb, kRgbAlpha}[channels_ - 1];
    row_.resize(header.width * channels_);
    return int64_t{header.width} * header.height <= 100'000;
  }
  bool AskScanlineBuffer(int32_t, uint8_t*& buffer) override {
    // Every row gets the same buffer, so each may overwrite the one before.
    buffer = row_.data();
    return true;
  }
  void FillScanlineBuffer(int32_t, int32_t) override {}

 private:
  const size_t channels_;
  std::vector<uint8_t> row_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  const std::vector<uint8_t> file = WithValidChecksums({data, size});
  const size_t choice = crc32(0, data, size);
  ReadWithTransforms(harness, file, choice);

  ICodec_PngModule& png = *harness.modules->png_module();
  Client client(choice);
  const auto context = png.StartProgressive(client);
  for (fuzz::Bytes rest = file; !rest.empty();) {
    const fuzz::Bytes piece = rest.first(std::min(rest.size(), fuzz::PieceSize(file)));
    if (!png.InputProgressive(*context, piece, &harness.attribute)) break;
    rest = rest.subspan(piece.size());
  }
  return 0;
}
