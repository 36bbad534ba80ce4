#include "testbed/editor/model/bitmap.h"

#include <png.h>

#include <stdexcept>

namespace editor {
namespace {

using host::BitmapFormat;

constexpr int kLongestSide = 4096;
constexpr uint32_t kOpaque = 0xFF000000;

}  // namespace

std::unique_ptr<Bitmap> Bitmap::FromPng(std::span<const std::byte> png) {
  png_image image{.version = PNG_IMAGE_VERSION};
  const std::unique_ptr<png_image, void (*)(png_image*)> reading(&image, png_image_free);
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Create(static_cast<int>(image.width), static_cast<int>(image.height),
                 BitmapFormat::kBgra);
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_finish_read(&image, nullptr, bitmap->bytes_.data(), 0, nullptr)) return nullptr;
  return bitmap;
}

void Bitmap::Create(int width, int height, BitmapFormat format) {
  if (width <= 0 || width > kLongestSide || height <= 0 || height > kLongestSide) {
    throw std::invalid_argument("a bitmap cannot have that size");
  }
  width_ = width;
  height_ = height;
  format_ = format;
  bytes_.assign(static_cast<size_t>(pitch()) * height, 0);
}

uint32_t Bitmap::Pixel(int x, int y) const {
  const size_t offset = Offset(x, y);
  if (format_ == BitmapFormat::kAlpha) return uint32_t{bytes_[offset]} << 24;
  uint32_t pixel = format_ == BitmapFormat::kBgr ? kOpaque : 0;
  for (int i = 0; i < PixelSize(); ++i) pixel |= uint32_t{bytes_[offset + i]} << 8 * i;
  return pixel;
}

void Bitmap::SetPixel(int x, int y, uint32_t pixel) {
  const size_t offset = Offset(x, y);
  if (format_ == BitmapFormat::kAlpha) pixel >>= 24;
  for (int i = 0; i < PixelSize(); ++i) bytes_[offset + i] = static_cast<uint8_t>(pixel >> 8 * i);
}

int Bitmap::PixelSize() const {
  switch (format_) {
    case BitmapFormat::kAlpha:
      return 1;
    case BitmapFormat::kBgr:
      return 3;
    case BitmapFormat::kBgra:
      return 4;
  }
  throw std::invalid_argument("there is no such bitmap format");
}

size_t Bitmap::Offset(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("no such pixel");
  return static_cast<size_t>(y) * pitch() + x * PixelSize();
}

}  // namespace editor
