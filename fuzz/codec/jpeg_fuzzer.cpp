/*
 * Reads the image information, loads the file in pieces and then drives the scanline decoder
 * directly.
 */
#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  ICodec_JpegModule& jpeg = *harness.modules->jpeg_module();
  const fuzz::Bytes file(data, size);
  KW_Buffer<uint8_t> profile;
  const auto info = jpeg.ReadImageInfo(file, &profile, &harness.attribute);
  if (info && int64_t{info->width} * info->height > int64_t{fuzz::kMostSamples} / 4) return 0;
  harness.Load(imagetool::LoadJpeg, file, fuzz::PieceSize(file));

  const auto decoder = jpeg.CreateDecoder(file, 0, 0, 0, size % 2);
  if (!decoder) return 0;
  // Row 1 is asked for before row 0, and ReadRows starts again from the top after the size change.
  decoder->GetRowData(1);
  decoder->SetOutputSize(size % 23, size % 7);
  fuzz::ReadRows(*decoder);
  return 0;
}
