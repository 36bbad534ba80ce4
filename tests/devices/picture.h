// Bitmaps to draw, and a plain model of what drawing them gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/device/drawing_arguments.h"

struct BitmapKind {
  KW_BitmapFormatCode format;
  bool with_palette = false;

  std::string Name() const;
};

// Every format, the indexed ones with and without a palette.
std::vector<BitmapKind> AllBitmapKinds();

// Filled with random squares of `block` pixels.
std::unique_ptr<CKW_DIBitmap> RandomBitmap(BitmapKind kind, int width, int height, int block = 1);

// The colour of a pixel, worked out without the engine's conversions. A mask shows `mask_color`.
KW_ArgbColor ColorAt(const CKW_DIBSource& bitmap, int x, int y, KW_ArgbColor mask_color);

// Rows of 32-bit colours. RGB ones are opaque ARGB.
struct Picture {
  Picture(int picture_width, int picture_height, uint32_t color = kOpaqueWhite)
      : width(picture_width), height(picture_height), pixels(width * height, color) {}

  uint32_t& At(int x, int y) { return pixels.at(y * width + x); }
  uint32_t At(int x, int y) const { return pixels.at(y * width + x); }

  void Fill(const CKW_Rect& rect, uint32_t color);

  // Blends in the `source` part of a bitmap, scaled to `place` by nearest pixel.
  void Draw(const CKW_DIBSource& bitmap, const CKW_Rect& source, const Placement& place,
            KW_ArgbColor mask_color = 0);

  // The rectangle around everything that is not white.
  CKW_Rect InkBounds() const;

  // Whether all pixels within `radius` of this one have its colour.
  bool IsFlatAround(int x, int y, int radius) const;

  int width;
  int height;
  std::vector<uint32_t> pixels;
};

using PixelFilter = std::function<bool(int x, int y)>;

// Compares the pixels that `counts` accepts, or all of them, byte by byte.
testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected,
                                   int tolerance = 0, const PixelFilter& counts = nullptr);
