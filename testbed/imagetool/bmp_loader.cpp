/*
 * Decodes a BMP file into one image of three samples per pixel, feeding a progressive decoder in
 * pieces. Load completes the header step, then the image step; meanwhile the decoder calls back to
 * move the feeder and to deliver rows.
 */
#include <optional>

#include "graphics/bitmap/color.h"
#include "testbed/imagetool/feeder.h"
#include "testbed/imagetool/loaders.h"

namespace imagetool {
namespace {

class BmpLoader final : private IKW_BmpClient {
 public:
  BmpLoader(ICodec_BmpModule& bmp, Bytes file, const LoadOptions& options)
      : bmp_(bmp),
        options_(options),
        feeder_(bmp, bmp.StartProgressive(*this), file, options.piece_size) {}

  Image Load() {
    feeder_.Complete([this] { return bmp_.ParseHeader(feeder_.context(), header_); });
    // Needs the parsed header for its size, and must exist before DecodeImage, whose rows are
    // written into it.
    image_.emplace(header_.width, header_.height, 3, options_);
    feeder_.Complete([this] { return bmp_.DecodeImage(feeder_.context()); });
    return std::move(*image_);
  }

 private:
  bool InputImagePosition(uint32_t position) override { return feeder_.Seek(position); }

  void ReadScanline(int32_t row, Bytes pixels) override {
    auto dest = image_->Row(row).begin();
    for (size_t x = 0; x < static_cast<size_t>(header_.width); ++x) {
      const KW_ArgbColor color =
          ColorOf(pixels.subspan(x * header_.components, header_.components));
      for (const uint8_t sample : {RedOf(color), GreenOf(color), BlueOf(color)}) *dest++ = sample;
    }
  }

  KW_ArgbColor ColorOf(Bytes pixel) const {
    // Multi-byte pixels are stored blue first, and a fourth byte is ignored. A single byte is a
    // palette index; one beyond the palette gives black instead of a read past its end.
    if (pixel.size() > 1) return MakeArgb(0, pixel[2], pixel[1], pixel[0]);
    return pixel[0] < header_.palette.size() ? header_.palette[pixel[0]] : kOpaqueBlack;
  }

  ICodec_BmpModule& bmp_;
  const LoadOptions& options_;
  Feeder<ICodec_BmpModule> feeder_;
  KW_BmpHeader header_;
  std::optional<Image> image_;
};

}  // namespace

Frames LoadBmp(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  return {BmpLoader(*modules.bmp_module(), file, options).Load()};
}

}  // namespace imagetool
