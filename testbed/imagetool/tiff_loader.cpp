/*
 * Decodes TIFF directories one after another into four-byte pixels, up to the number of frames the
 * options allow.
 */
#include <algorithm>

#include "core/memory_stream.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {

Frames LoadTiff(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  ICodec_TiffModule& tiff = *modules.tiff_module();
  // The stream borrows the caller's bytes, which therefore have to outlive it.
  const auto stream = NewMemoryStream(const_cast<uint8_t*>(file.data()),
                                      SaturatingCast<int32_t>(file.size()), /*take_over=*/false);
  const auto context = stream ? tiff.CreateDecoder(*stream) : nullptr;
  Require(context, "the TIFF header is damaged or not supported");

  Frames frames;
  // One frame is tried even for a count of 0, so the result is never empty.
  const size_t count = std::clamp<size_t>(tiff.GetFrameCount(*context), 1, options.most_frames);
  while (frames.size() < count) {
    const auto info = tiff.ReadFrameInfo(*context, static_cast<int32_t>(frames.size()));
    Require(info, "a TIFF directory is damaged");
    Image& image = frames.emplace_back(info->width, info->height, 4, options);
    // The bitmap uses the image's samples as its buffer, so decoding needs no copy; its blue-first
    // pixels are put in order by the swap below.
    const auto bitmap = CKW_DIBitmap::New(image.width, image.height, KW_BitmapFormatCode::kArgb32,
                                          image.samples.data());
    Require(bitmap && tiff.Decode(*context, *bitmap), "the TIFF data is damaged or not supported");
    image.SwapRedAndBlue();
  }
  return frames;
}

}  // namespace imagetool
