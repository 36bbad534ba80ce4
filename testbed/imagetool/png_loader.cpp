/*
 * Decodes a PNG file after removing the chunks that would alter its colours. The decoder is asked
 * for eight-bit samples with palettes and transparency expanded. These settings come before
 * UpdateInfo and the image is sized after it, so its depth matches the converted pixels.
 */
#include <algorithm>
#include <string_view>

#include "core/byte_reader.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {
namespace {

// Neutral for a file that names no gamma.
constexpr double kScreenGamma = 2.2;

// The decoder always applies these chunks when it finds them.
std::vector<uint8_t> WithoutGammaAndBackground(Bytes file) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kChunkOverhead = 12;
  constexpr std::string_view kDropped[] = {"gAMA", "sRGB", "iCCP", "bKGD"};

  ByteReader reader(file);
  if (!reader.Skip(kSignatureSize)) return {file.begin(), file.end()};
  std::vector<uint8_t> kept(file.begin(), file.begin() + kSignatureSize);
  while (reader.Remaining() >= kChunkOverhead) {
    // Widened to 64 bits first, since a length near 2^32 plus the overhead would wrap. A length of
    // 10 gives a chunk of 22 bytes.
    const uint64_t size = uint64_t{LoadBigEndian<uint32_t>(reader.Rest().data())} + kChunkOverhead;
    // A cut-off chunk yields what is left, which the loop condition keeps at 12 bytes or more, so
    // the type can be read.
    const Bytes chunk = *reader.ReadBytes(std::min<uint64_t>(size, reader.Remaining()));
    const std::string_view type(reinterpret_cast<const char*>(&chunk[4]), 4);
    if (std::ranges::count(kDropped, type) == 0)
      kept.insert(kept.end(), chunk.begin(), chunk.end());
  }
  return kept;
}

}  // namespace

Frames LoadPng(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  ICodec_PngModule& png = *modules.png_module();
  const std::vector<uint8_t> neutral = WithoutGammaAndBackground(file);
  const auto decoder = png.CreateDecoderFromMemory(neutral);
  Require(decoder, png.GetLastError());
  decoder->SetScreenGamma(kScreenGamma);
  decoder->SetStrip16();
  decoder->SetExpandGray();
  decoder->SetExpandPalette();
  decoder->SetTrnsToAlpha();
  Require(decoder->UpdateInfo(), png.GetLastError());

  Image image(decoder->GetWidth(), decoder->GetHeight(), decoder->CountComponents(), options);
  const uint8_t* pixels = decoder->ReadImage();
  Require(pixels, png.GetLastError());
  std::copy_n(pixels, image.samples.size(), image.samples.begin());
  return {std::move(image)};
}

}  // namespace imagetool
