/*
 * Builds the bytes of a GDI header and its colour table in a zeroed local struct, then returns
 * only the part in use.
 */
#include "graphics/convert/bitmap_info.h"

#include <cstddef>
#include <cstdint>

#include "graphics/convert/color_table.h"

namespace {

// The layout of BITMAPINFO, stated here so that the file needs no Windows header.
struct BitmapInfo {
  uint32_t header_size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bit_count;
  uint32_t compression_and_hints[6];
  uint32_t colors[kPaletteSize];
};

constexpr uint32_t kHeaderSize = offsetof(BitmapInfo, colors);
static_assert(kHeaderSize == 40);

}  // namespace

CKW_ByteString KW_BuildBitmapInfo(const CKW_DIBSource& bitmap) {
  BitmapInfo info{};
  info.header_size = kHeaderSize;
  info.width = bitmap.GetWidth();
  info.height = -bitmap.GetHeight();
  info.planes = 1;
  info.bit_count = static_cast<uint16_t>(bitmap.GetBpp());

  // Deeper bitmaps get no table. The result is 40 + 2 * 4 = 48 bytes for 1 bit and 40 + 256 * 4 =
  // 1064 for 8.
  const int color_count = bitmap.GetBpp() == 1 ? 2 : bitmap.GetBpp() == 8 ? kPaletteSize : 0;
  for (int i = 0; i < color_count; ++i) {
    // Without a palette the entries form a gray ramp: 0 and 0xFFFFFF for 1 bit, and for 8 bits
    // entry 128 becomes 0x808080.
    info.colors[i] =
        bitmap.HasPalette() ? bitmap.PaletteColor(i) : i * 255 / (color_count - 1) * 0x010101;
  }
  return CKW_ByteString(reinterpret_cast<const char*>(&info),
                        static_cast<int32_t>(kHeaderSize + color_count * sizeof(uint32_t)));
}
