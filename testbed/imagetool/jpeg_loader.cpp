/*
 * Decodes a JPEG file into an image in one of two ways. One asks a decoder that has the whole data
 * for row after row; the other drives the progressive interface, which a feeder supplies piece by
 * piece. Four-component samples are inverted afterwards and marked as CMYK.
 */
#include <algorithm>

#include "testbed/imagetool/feeder.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {
namespace {

constexpr char kBadHeader[] = "the JPEG header is damaged or not supported";

Image LoadAtOnce(ICodec_JpegModule& jpeg, Bytes file, const LoadOptions& options) {
  const auto decoder = jpeg.CreateDecoder(file, 0, 0, 0, /*color_transform=*/true);
  Require(decoder, kBadHeader);
  Image image(decoder->GetWidth(), decoder->GetHeight(), decoder->CountComponents(), options);
  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* row = decoder->GetRowData(y);
    Require(row, "the JPEG data is damaged");
    std::copy_n(row, image.row_size(), image.Row(y).begin());
  }
  return image;
}

// Keeps to the order of header, start of the rows, then the rows. A step that lacks data is tried
// again after a feed, so a row is complete before y moves on.
Image LoadInPieces(ICodec_JpegModule& jpeg, Bytes file, const LoadOptions& options) {
  Feeder feeder(jpeg, jpeg.StartProgressive(), file, options.piece_size);
  KW_JpegImageInfo info;
  KW_JpegHeaderStatus status;
  while ((status = jpeg.ParseHeader(feeder.context(), info)) ==
         KW_JpegHeaderStatus::kNeedMoreData) {
    feeder.Feed();
  }
  Require(status == KW_JpegHeaderStatus::kDone, kBadHeader);
  Image image(info.width, info.height, info.components, options);
  while (!jpeg.BeginRows(feeder.context(), 1)) feeder.Feed();
  for (int32_t y = 0; y < image.height; ++y) {
    while (!jpeg.ReadNextRow(feeder.context(), image.Row(y))) feeder.Feed();
  }
  return image;
}

}  // namespace

Frames LoadJpeg(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  // The default piece size, SIZE_MAX, selects the decoder that gets everything at once.
  const auto load = options.piece_size == SIZE_MAX ? LoadAtOnce : LoadInPieces;
  Image image = load(*modules.jpeg_module(), file, options);
  image.cmyk = image.depth == 4;
  if (image.cmyk) {
    for (uint8_t& inverted : image.samples) inverted = UINT8_MAX - inverted;
  }
  return {std::move(image)};
}

}  // namespace imagetool
