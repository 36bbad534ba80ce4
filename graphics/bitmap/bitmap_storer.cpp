/*
 * Copies each row given to PutRow, and its alpha if there is a plane for it, into the bitmap that
 * BeginImage made. Rows outside the bitmap, or without one, are dropped.
 */
#include "graphics/bitmap/bitmap_storer.h"

#include <algorithm>

namespace {

void StoreRow(CKW_DIBitmap& bitmap, int32_t line, const uint8_t* pixels) {
  uint8_t* row = bitmap.GetWritableRow(line);
  uint8_t* padding = std::copy_n(pixels, RowBytes(bitmap.GetWidth(), bitmap.GetBpp()), row);
  // A new bitmap is uninitialised. Three 24-bit pixels fill 9 bytes of a 12-byte row, so 3 are
  // zeroed.
  std::fill(padding, row + bitmap.GetPitch(), 0);
}

}  // namespace

void CKW_BitmapStorer::PutRow(int32_t line, const uint8_t* scanline,
                              const uint8_t* alpha_scanline) {
  if (!bitmap_ || line < 0 || line >= bitmap_->GetHeight()) return;
  StoreRow(*bitmap_, line, scanline);
  CKW_DIBitmap* plane = bitmap_->GetAlphaMask();
  if (plane && alpha_scanline) StoreRow(*plane, line, alpha_scanline);
}

bool CKW_BitmapStorer::BeginImage(int32_t width, int32_t height, KW_BitmapFormatCode format,
                                  std::span<const uint32_t> palette) {
  bitmap_ = CKW_DIBitmap::New(width, height, format);
  if (bitmap_ && !bitmap_->SetPalette(palette)) bitmap_.reset();
  return bitmap_ != nullptr;
}
