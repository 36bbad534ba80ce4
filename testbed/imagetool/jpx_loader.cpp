/*
 * Decodes JPEG 2000 data straight into the image's samples, using the reported colour channels to
 * choose the depth and whether colours are translated.
 */
#include <numeric>

#include "testbed/imagetool/loaders.h"

namespace imagetool {

Frames LoadJpx(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  ICodec_JpxModule& jpx = *modules.jpx_module();
  const auto decoder = jpx.CreateDecoder(file);
  Require(decoder, "the JPEG 2000 header is damaged or not supported");
  const KW_JpxImageInfo info = jpx.ReadImageInfo(*decoder);
  // With no colour channels reported, the raw components are kept, and four of them do not count
  // as CMYK.
  const bool translate = info.color_channels > 0;
  Image image(info.width, info.height, translate ? info.color_channels : info.codestream_components,
              options);
  image.cmyk = info.color_channels == 4;
  // Component i goes to byte i of its pixel.
  std::vector<uint8_t> offsets(image.depth);
  std::iota(offsets.begin(), offsets.end(), uint8_t{0});
  Require(jpx.Decode(*decoder, image.samples, image.width * image.depth, translate, offsets),
          "the JPEG 2000 data is damaged or not supported");
  return {std::move(image)};
}

}  // namespace imagetool
