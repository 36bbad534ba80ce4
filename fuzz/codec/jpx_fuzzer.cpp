/*
 * Decodes the input as a JPEG 2000 image, with or without colour translation, into a buffer sized
 * from the header.
 */
#include <numeric>

#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  ICodec_JpxModule& jpx = *harness.modules->jpx_module();
  const auto decoder = jpx.CreateDecoder({data, size});
  if (!decoder) return 0;
  const KW_JpxImageInfo info = jpx.ReadImageInfo(*decoder, &harness.attribute);
  const bool translate = info.color_channels > 0 && size % 4 != 0;
  const int32_t channels = translate ? info.color_channels : info.codestream_components;
  // OpenJPEG allocates by the header, and not through the memory manager.
  const auto samples =
      CheckedProduct(info.width, info.height, info.codestream_components + channels);
  if (!samples || *samples > fuzz::kMostSamples / 8) return 0;

  std::vector<uint8_t> pixels(info.width * info.height * channels), offsets(channels);
  // Filling from the back gives three channels the offsets 2, 1, 0.
  std::iota(offsets.rbegin(), offsets.rend(), uint8_t{0});
  jpx.Decode(*decoder, pixels, info.width * channels, translate, offsets);
  return 0;
}
