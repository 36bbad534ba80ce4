/*
 * Loads the input as a TIFF file, then reads the information of frame 0 through a decoder opened
 * on a stream over the same bytes.
 */
#include "core/memory_stream.h"
#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  harness.Load(imagetool::LoadTiff, {data, size});

  ICodec_TiffModule& tiff = *harness.modules->tiff_module();
  const auto stream =
      NewMemoryStream(const_cast<uint8_t*>(data), static_cast<int32_t>(size), false);
  // The context is destroyed before the stream it was made from.
  if (const auto context = tiff.CreateDecoder(*stream))
    tiff.ReadFrameInfo(*context, 0, &harness.attribute);
  return 0;
}
