// Bitmaps for tests, which let the sanitizers see every stray access.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "graphics/bitmap/dib_bitmap.h"

using Bytes = std::vector<uint8_t>;
using Format = KW_BitmapFormatCode;
using Random = std::minstd_rand;

std::ostream& operator<<(std::ostream& out, Format format);

// A format, with a palette of its own or the default one.
struct ImageKind {
  Format format;
  bool has_palette = false;
};

std::ostream& operator<<(std::ostream& out, ImageKind kind);
std::vector<Format> AllFormats();
std::vector<ImageKind> AllImageKinds();

// Its rows and its plane have no padding, and lie in heap blocks of exactly their size.
class TightBitmap : public CKW_DIBitmap {
 public:
  // Missing bytes are 0, and the plane is opaque unless given.
  TightBitmap(int width, int height, Format format, Bytes pixels = {}, Bytes plane = {});
  // Random bytes, among which 0 and 255 are frequent.
  TightBitmap(int width, int height, ImageKind kind, Random& random);
  TightBitmap(const TightBitmap& other);

  void DropPlane() { alpha_mask_.reset(); }

 private:
  Bytes storage_;
};

// Shows a bitmap the way a decoder would: no buffer, and each row in a block that the next frees.
class StreamedSource : public CKW_DIBSource {
 public:
  explicit StreamedSource(const CKW_DIBitmap& bitmap);

  const uint8_t* GetRowData(int32_t line) const override;
  bool SeekRow(int32_t line, IKW_PauseCheck* pause) const override;
  void ScaleRow(int32_t line, uint8_t* dest, int32_t dest_bpp, int32_t dest_width, bool mirror,
                int32_t clip_left, int32_t clip_width) const override;

  int broken_line = -1;  // This row cannot be had.
  bool polls_pause = false;

 private:
  const CKW_DIBitmap& bitmap_;
  mutable Bytes row_;
};

Bytes RandomBytes(size_t count, Random& random);

// The bytes of a pixel; a bit is one byte of 0 or 1.
Bytes PixelAt(const CKW_DIBSource& image, int x, int y);
// From the plane or the pixel; 255 when the image has no alpha.
int AlphaAt(const CKW_DIBSource& image, int x, int y);
// PixelAt of every pixel, row by row.
Bytes PixelsOf(const CKW_DIBSource& image);

// Compares size, format, palette, pixels and plane.
testing::AssertionResult SameImage(const CKW_DIBSource* actual, const CKW_DIBSource& expected);
