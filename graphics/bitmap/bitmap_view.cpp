/*
 * Wraps the source's own buffer in a bitmap if the layout allows it, and clones the source if not.
 */
#include "graphics/bitmap/bitmap_view.h"

namespace {

std::unique_ptr<CKW_DIBitmap> ShareRows(const CKW_DIBSource& source) {
  auto bitmap = CKW_DIBitmap::New(source.GetWidth(), source.GetHeight(), source.GetFormat(),
                                  source.GetPixelBuffer());
  if (!bitmap || !bitmap->SetPalette(source.GetPalette())) return nullptr;
  // Only the pixels are shared; the alpha plane is copied.
  if (HasAlphaPlane(source.GetFormat()) && !bitmap->LoadAlphaMask(source.GetAlphaMask())) {
    return nullptr;
  }
  return bitmap;
}

}  // namespace

CKW_BitmapView::CKW_BitmapView(const CKW_DIBSource& source) {
  // ShareRows passes no pitch, so with any other pitch the rows after the first would be
  // misplaced.
  const bool can_share = source.GetPixelBuffer() &&
                         source.GetPitch() == DefaultPitch(source.GetWidth(), source.GetBpp());
  bitmap_ = can_share ? ShareRows(source) : source.Clone();
}
