// Made-up inputs of realistic size and statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

using Bytes = std::vector<uint8_t>;

// Rows without padding.
struct Picture {
  int32_t pitch() const { return (width * bits_per_pixel + 7) / 8; }
  // An unwritten picture of the same shape.
  Picture Blank() const { return {width, height, bits_per_pixel, Bytes(pixels.size())}; }
  uint8_t* Row(int32_t y) { return &pixels[static_cast<size_t>(y) * pitch()]; }
  const uint8_t* Row(int32_t y) const { return &pixels[static_cast<size_t>(y) * pitch()]; }

  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;
  Bytes pixels;
};

// An A4 page of ragged letter-like shapes at 300 dots per inch; one bit a pixel, 1 for white.
Picture ScannedPage();
// Six megapixels of smooth colour, edges and sensor noise; three bytes a pixel.
Picture Photograph();
// The photograph as indexes into a 6 x 7 x 6 colour cube.
Picture Quantized(const Picture& photograph);

}  // namespace bench
