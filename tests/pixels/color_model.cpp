/*
 * Models color conversion one pixel at a time, giving tests a plain reference. A pixel is read as
 * gray, BGR or CMYK bytes, then converted either by an ICC transform from the engine or by simple
 * formulas. The engine builds transforms on demand and keeps them by channel counts.
 */
#include "tests/pixels/color_model.h"

#include <string>

#include "codec/icc/cmyk.h"
#include "tests/pixels/icc_profile.h"
#include "tests/support/places.h"

namespace {

std::string ReadProfile(const char* name) {
  return test::ReadBytes(std::filesystem::path(PROFILE_FOLDER) / name);
}

}  // namespace

ColorEngine::ColorEngine() : codecs_(CCodec_ModuleManager::Create()) {
  access_.codec_modules = codecs_.get();
}

KW_IccTransform* ColorEngine::Transform(size_t from_channels, size_t to_channels) {
  // A reference into the map, so the assignment below fills the cache. Channel counts other than
  // 1, 3 and 4 make the lookups throw.
  KW_IccTransform*& transform = transforms_[{from_channels, to_channels}];
  if (transform) return transform;
  const std::map<size_t, const char*> sources = {
      {1, "ps_gray.icc"}, {3, "a98.icc"}, {4, "ps_cmyk.icc"}};
  const std::map<size_t, const char*> dests = {
      {1, "default_gray.icc"}, {3, "srgb.icc"}, {4, "default_cmyk.icc"}};
  constexpr uint32_t kCoarseTables = 0x0800;  // Quick to build.
  transform = codecs_->icc_module()->CreateColorTransform(
      SpecOf(ReadProfile(sources.at(from_channels))), SpecOf(ReadProfile(dests.at(to_channels))),
      nullptr, kIccIntentPerceptual, kCoarseTables, 0, 0);
  EXPECT_NE(transform, nullptr);
  return transform;
}

size_t ChannelsOf(Format format) {
  if (BitsPerPixel(format) <= 8) return 1;
  return IsCmykFormat(format) ? 4 : 3;
}

// For example, 0xFF040506 gives 6, 5, 4 with alpha dropped, and the CMYK word 0x11223344 gives its
// bytes from the top down.
Bytes ColorOfWord(uint32_t word, bool cmyk) {
  const auto byte = [=](int index) { return static_cast<uint8_t>(word >> 8 * index); };
  return cmyk ? Bytes{byte(3), byte(2), byte(1), byte(0)} : Bytes{byte(0), byte(1), byte(2)};
}

Bytes ColorAt(const CKW_DIBSource& image, int x, int y) {
  Bytes pixel = PixelAt(image, x, y);
  // The palette comes first, since a one-bit pixel is then an index and must not be scaled to 255.
  if (image.HasPalette()) return ColorOfWord(image.GetPalette()[pixel[0]], image.IsCmyk());
  if (image.GetBpp() == 1) pixel[0] *= 255;
  // Cuts off the fourth byte of 32-bit RGB pixels, which is no color.
  pixel.resize(ChannelsOf(image.GetFormat()));
  return pixel;
}

Bytes ConvertedColor(const Bytes& color, size_t to_channels, const KW_IccTransform* transform) {
  Bytes result(to_channels);
  if (transform) {
    KW_TransformScanline(transform, result.data(), color.data(), 1);
  } else if (color.size() == to_channels) {
    result = color;
  } else if (color.size() == 4) {
    Bytes bgr(3);
    KW_CmykToRgb(color[0], color[1], color[2], color[3], &bgr[2], &bgr[1], &bgr[0]);
    // BGR is either the goal or a step towards gray, so this recurses only once.
    result = ConvertedColor(bgr, to_channels, nullptr);
  } else if (color.size() == 3) {
    EXPECT_EQ(to_channels, 1u);
    result[0] = static_cast<uint8_t>((color[2] * 30 + color[1] * 59 + color[0] * 11) / 100);
  } else if (to_channels == 3) {
    result.assign(3, color[0]);
  } else {
    // Gray becomes black ink alone: 200 gives 0, 0, 0, 55.
    result[3] = static_cast<uint8_t>(255 - color[0]);
  }
  return result;
}
