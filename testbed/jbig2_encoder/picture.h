// A one-bit picture with a byte for each pixel: the model that the decoder is compared with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jbig2_encoder {

using Bytes = std::vector<uint8_t>;

enum Operator { kOr, kAnd, kXor, kXnor, kReplace };

struct Picture {
  Picture() = default;
  Picture(int picture_width, int picture_height, bool black = false)
      : width(picture_width), height(picture_height), pixels(size_t{1} * width * height, black) {}
  // From rows in which a 1 bit is black.
  static Picture Unpack(int width, int height, int pitch, const uint8_t* rows);
  static Picture Noise(int width, int height, uint32_t seed);
  // Solid areas, repeated rows and some noise: something for each of the decoder's short cuts.
  static Picture Shapes(int width, int height, uint32_t seed);

  bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  int Get(int x, int y) const { return Contains(x, y) ? pixels[size_t{1} * y * width + x] : 0; }
  void Set(int x, int y, bool black) {
    if (Contains(x, y)) pixels[size_t{1} * y * width + x] = black;
  }
  void Draw(const Picture& source, int left, int top, Operator op = kOr);
  Picture Cut(int left, int top, int cut_width, int cut_height) const;
  Picture Inverted() const;
  // With about one pixel in forty changed.
  Picture Speckled(uint32_t seed) const;

  int pitch() const { return (width + 7) / 8; }
  Bytes Pack() const;
  std::string ToPbm() const;
  bool operator==(const Picture&) const = default;

  int width = 0;
  int height = 0;
  Bytes pixels;
};

Picture SideBySide(const std::vector<Picture>& parts);

}  // namespace jbig2_encoder
