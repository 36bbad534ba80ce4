#pragma once

#include <memory>

#include "graphics/bitmap/dib_bitmap.h"

// Presents any source as a bitmap with a buffer and the default pitch. It shares the source's
// pixels where it can, so it must not outlive the source.
class CKW_BitmapView {
 public:
  explicit CKW_BitmapView(const CKW_DIBSource& source);

  // Null when the bitmap could not be made.
  CKW_DIBitmap* Get() const { return bitmap_.get(); }

 private:
  std::unique_ptr<CKW_DIBitmap> bitmap_;
};
