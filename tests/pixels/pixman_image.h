/*
 * Lets pixman composite onto the same memory that a bitmap holds, so that its result can be
 * compared with the library's own. A caller premultiplies its bitmaps, wraps them in views,
 * composites, and then measures the largest colour difference. Alpha is left out of that measure
 * and has to be checked separately.
 */
#pragma once

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "graphics/bitmap/dib_bitmap.h"

using PixmanImage = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

// The bitmap's own pixels as pixman sees them.
inline PixmanImage ViewInPixman(const CKW_DIBitmap& bitmap, pixman_format_code_t format) {
  // pixman uses the given pixels in place and does not free them, so the bitmap must outlive the
  // view. The deleter drops only pixman's own image object.
  return {pixman_image_create_bits(format, bitmap.GetWidth(), bitmap.GetHeight(),
                                   reinterpret_cast<uint32_t*>(bitmap.GetPixelBuffer()),
                                   bitmap.GetPitch()),
          pixman_image_unref};
}

// pixman's colours are multiplied by their alpha.
inline std::unique_ptr<CKW_DIBitmap> Premultiplied(const CKW_DIBitmap& argb) {
  auto result = argb.Clone();
  for (int y = 0; y < argb.GetHeight(); ++y) {
    uint8_t* pixel = result->GetWritableRow(y);
    for (int x = 0; x < argb.GetWidth(); ++x, pixel += 4) {
      for (int c = 0; c < 3; ++c) {
        // Adding 127 rounds to the nearest level: 128 at alpha 85 is 42.67, and (10880 + 127) /
        // 255 gives 43. Alpha itself, pixel[3], is left unchanged.
        pixel[c] = static_cast<uint8_t>((pixel[c] * pixel[3] + 127) / 255);
      }
    }
  }
  return result;
}

inline void PixmanComposite(pixman_op_t op, const PixmanImage& source, pixman_image_t* mask,
                            const PixmanImage& dest) {
  // The zeros are the origins in source, mask and destination, so the images are aligned at their
  // top left corners and the destination's size sets the extent.
  pixman_image_composite32(op, source.get(), mask, dest.get(), 0, 0, 0, 0, 0, 0,
                           pixman_image_get_width(dest.get()), pixman_image_get_height(dest.get()));
}

// The largest difference in blue, green or red between two RGB bitmaps of one format and size.
inline int LargestColorDifference(const CKW_DIBitmap& a, const CKW_DIBitmap& b) {
  const int step = BytesPerPixel(a.GetFormat());
  int largest = 0;
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int i = 0; i < a.GetWidth() * step; ++i) {
      if (i % step == kArgbAlphaOffset) continue;
      largest = std::max(largest, std::abs(a.GetRowData(y)[i] - b.GetRowData(y)[i]));
    }
  }
  return largest;
}
