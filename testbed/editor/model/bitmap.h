#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plugins/host/handles.h"
#include "testbed/editor/ledger.h"

namespace editor {

// Empty until it is given a size. Pixels are read and written as 0xAARRGGBB.
class Bitmap : public Resource {
 public:
  using Handle = host::HostBitmap;

  // Null when the bytes are no PNG image.
  static std::unique_ptr<Bitmap> FromPng(std::span<const std::byte> png);

  // Throws for a size or a format that there cannot be.
  void Create(int width, int height, host::BitmapFormat format);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return (width_ * PixelSize() + 3) / 4 * 4; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Both throw for a point outside.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t pixel);

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.format_ == b.format_ && a.bytes_ == b.bytes_;
  }

 private:
  int PixelSize() const;
  size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  host::BitmapFormat format_ = host::BitmapFormat::kBgra;
  std::vector<uint8_t> bytes_;
};

}  // namespace editor
