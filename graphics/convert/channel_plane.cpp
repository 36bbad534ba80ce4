/*
 * Copies or fills one byte per pixel, stepping by each image's own pixel size, so that a plane of
 * single bytes can feed one channel of a 32-bit pixel and the reverse.
 */
#include "graphics/convert/channel_plane.h"

bool CopyPlane(ChannelPlane<CKW_DIBitmap> dest, ChannelPlane<const CKW_DIBSource> source) {
  const int dest_step = BytesPerPixel(dest.image.GetFormat());
  const int source_step = BytesPerPixel(source.image.GetFormat());
  const int32_t width = dest.image.GetWidth();
  for (int32_t y = 0; y < dest.image.GetHeight(); ++y) {
    const uint8_t* from = source.image.GetRowData(y);
    // Rows already copied stay changed when a later one is missing.
    if (!from) return false;
    uint8_t* to = dest.image.GetWritableRow(y);
    for (int32_t x = 0; x < width; ++x) {
      // With a step of 4 and an offset of 3, pixel 2 has its byte at 11.
      to[x * dest_step + dest.offset] = from[x * source_step + source.offset];
    }
  }
  return true;
}

void FillPlane(ChannelPlane<CKW_DIBitmap> dest, uint8_t value) {
  const int step = BytesPerPixel(dest.image.GetFormat());
  const int32_t width = dest.image.GetWidth();
  for (int32_t y = 0; y < dest.image.GetHeight(); ++y) {
    uint8_t* row = dest.image.GetWritableRow(y);
    for (int32_t x = 0; x < width; ++x) row[x * step + dest.offset] = value;
  }
}
