#pragma once

#include <cstdint>

#include "codec/jbig2/image.h"
#include "core/byte_order.h"

// How the region decoders see the pixels from which they form contexts. They decode a row in words
// of 32 pixels. Before each word they load a window from every row concerned, whose top bits are
// the pixels that matter now, and shift it left after each pixel. `history` holds the 32 pixels
// decoded last, the latest in bit 0.
namespace codec::jbig2 {

inline constexpr int32_t kWordPixels = 32;

// The position of an adaptive template pixel, relative to the pixel being decoded.
struct Offset {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Offset&) const = default;
};

// A row of an image from KW_Jbig2Image::Create, continued with 0 in all directions.
class PixelRow {
 public:
  PixelRow() = default;
  PixelRow(const KW_Jbig2Image& image, int64_t y) {
    if (y < 0 || y >= image.height() || image.empty()) return;
    data_ = image.Row(static_cast<int32_t>(y));
    whole_words_ = image.width() / kWordPixels;
    last_mask_ = ~(UINT32_MAX >> image.width() % kWordPixels);
  }

  // The 32 pixels from `index` x 32 on.
  [[gnu::always_inline]] uint32_t Word(int64_t index) const {
    if (static_cast<uint64_t>(index) < whole_words_) return Load(index);
    return index == whole_words_ && last_mask_ != 0 ? Load(index) & last_mask_ : 0;
  }

  // The 64 pixels from `x` on.
  [[gnu::always_inline]] uint64_t Window(int64_t x) const {
    const int64_t index = x >> 5;
    const int shift = static_cast<int>(x & 31);
    return (uint64_t{Word(index)} << 32 | Word(index + 1)) << shift |
           uint64_t{Word(index + 2)} << shift >> 32;
  }

 private:
  uint32_t Load(int64_t index) const { return LoadBigEndian<uint32_t>(data_ + index * 4); }

  const uint8_t* data_ = nullptr;
  uint32_t whole_words_ = 0;
  uint32_t last_mask_ = 0;
};

template <int kCount>
constexpr uint32_t TopBits(uint64_t window) {
  if constexpr (kCount == 0) {
    return 0;
  } else {
    return static_cast<uint32_t>(window >> (64 - kCount));
  }
}

// Follows an adaptive pixel along row `y` of an image that was all 0 before its decoding began.
class AdaptivePixel {
 public:
  AdaptivePixel() = default;
  AdaptivePixel(const KW_Jbig2Image& image, int32_t y, Offset offset)
      : row_(image, int64_t{y} + offset.y), offset_x_(offset.x) {
    // So near a pixel may belong to the word that has not been stored yet.
    if (offset.y == 0 && offset.x < 0 && offset.x >= -kWordPixels) {
      history_mask_ = 1u << (-offset.x - 1);
    }
  }

  void BeginWord(int32_t x) { window_ = row_.Window(int64_t{x} + offset_x_); }
  // Whether the pixel is `fill` for the next `count` pixels, once they turn out to be `fill` too.
  bool StaysAt(uint64_t fill, int count) const { return (window_ ^ fill) >> (64 - count) == 0; }
  [[gnu::always_inline]] uint32_t Next(uint32_t history) {
    const uint32_t pixel = TopBits<1>(window_) | ((history & history_mask_) != 0);
    window_ <<= 1;
    return pixel;
  }

 private:
  PixelRow row_;
  int32_t offset_x_ = 0;
  uint32_t history_mask_ = 0;
  uint64_t window_ = 0;
};

// Stores the `count` pixels decoded last as the word that starts at `x`.
inline void StoreWord(uint8_t* row, int32_t x, uint32_t history, int32_t count) {
  StoreBigEndian(row + x / 8, history << (kWordPixels - count));
}

}  // namespace codec::jbig2
