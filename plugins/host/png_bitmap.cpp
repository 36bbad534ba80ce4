/*
 * Decodes PNG bytes in memory by wrapping them in a callback stream that the editor's image loader
 * reads; the size goes through a file-wide variable, so decodes must not overlap.
 */
#include "plugins/host/png_bitmap.h"

#include <algorithm>

namespace host {
namespace {

// The editor's size callback takes no argument, so the size cannot travel with the bytes.
uint32_t png_size = 0;

// Gives 1 for a full copy and 0 for a range outside the data. Comparing with the remainder avoids
// the overflow of offset + count: of 100 bytes, offset 90 leaves 10, so a count of 20 is refused.
int PngStreamRead(const void* png, void* destination, uint32_t offset, uint32_t count) {
  if (offset > png_size || count > png_size - offset) return 0;
  std::copy_n(static_cast<const uint8_t*>(png) + offset, count, static_cast<uint8_t*>(destination));
  return 1;
}

uint32_t PngStreamSize() { return png_size; }

// The stream only borrows the caller's bytes, so there is nothing to free.
void PngStreamRelease() {}

}  // namespace

Owned<HostBitmap> DecodePngBitmap(std::span<const std::byte> png) {
  // Set before the stream exists, because both callbacks depend on it.
  png_size = static_cast<uint32_t>(png.size());
  const Owned<HostStream> stream(HostStream_CreateFromCallbacks({.data = png.data(),
                                                                 .read = PngStreamRead,
                                                                 .get_size = PngStreamSize,
                                                                 .release = PngStreamRelease}));
  return Owned<HostBitmap>(HostBitmap_LoadFromStream(stream.get()));
}

}  // namespace host
