#pragma once

#include <cstdint>

#include "graphics/bitmap/dib_bitmap.h"

// One byte of every pixel of an image of at least 8 bits per pixel.
template <class Image>
struct ChannelPlane {
  Image& image;
  int offset;
};

// Where an image keeps its alpha: in its alpha mask, in each pixel, or, for a mask, everywhere.
template <class Image>
ChannelPlane<Image> AlphaPlaneOf(Image& image) {
  if (image.GetAlphaMask()) return {*image.GetAlphaMask(), 0};
  return {image, image.GetFormat() == KW_BitmapFormatCode::kArgb32 ? kArgbAlphaOffset : 0};
}

// Whether the image has alpha and the bytes that hold it. A format's plane can be missing.
inline bool CarriesAlpha(const CKW_DIBSource& image) {
  return HasAlphaPlane(image.GetFormat()) ? image.GetAlphaMask() != nullptr : image.HasAlpha();
}

// Both have the same size. False when a source row cannot be had.
bool CopyPlane(ChannelPlane<CKW_DIBitmap> dest, ChannelPlane<const CKW_DIBSource> source);
void FillPlane(ChannelPlane<CKW_DIBitmap> dest, uint8_t value);
