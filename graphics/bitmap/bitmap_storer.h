#pragma once

#include <memory>

#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/bitmap/scanline_composer.h"

// Collects the rows it receives in a new bitmap.
class CKW_BitmapStorer final : public IKW_ScanlineComposer {
 public:
  void PutRow(int32_t line, const uint8_t* scanline, const uint8_t* alpha_scanline) override;
  bool BeginImage(int32_t width, int32_t height, KW_BitmapFormatCode format,
                  std::span<const uint32_t> palette) override;

  // Null when no image was begun.
  std::unique_ptr<CKW_DIBitmap> Detach() { return std::move(bitmap_); }

 private:
  std::unique_ptr<CKW_DIBitmap> bitmap_;
};
