/*
 * Copies the file into a memory stream, has the module decode one page from it, and widens the
 * page's packed bits to a gray byte a pixel, a set bit becoming 0.
 */
#include "core/memory_stream.h"
#include "core/owned_memory.h"
#include "graphics/bitmap/pixel_format.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {

Frames LoadJbig2(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  const auto stream = NewMemoryStream(/*single_block=*/true);
  Require(stream && stream->Append(file.data(), static_cast<int32_t>(file.size())),
          "out of memory");
  KW_Jbig2FilePage page;
  Require(modules.jbig2_module()->DecodeFile(*stream, page),
          "the JBIG2 data is damaged or not supported");
  // Takes over the page's buffer before the image is made, since that constructor may throw.
  const KW_UniquePtr<uint8_t[]> pixels(page.data);
  Image image(page.width, page.height, 1, options);
  for (int32_t y = 0; y < page.height; ++y) {
    const std::span<uint8_t> row = image.Row(y);
    for (int32_t x = 0; x < page.width; ++x) row[x] = GetBit(&pixels[y * page.pitch], x) ? 0 : 255;
  }
  return {std::move(image)};
}

}  // namespace imagetool
