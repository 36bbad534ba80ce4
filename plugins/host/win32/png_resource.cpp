/*
 * Looks up a PNG resource and passes its bytes to DecodePngBitmap; an empty span gives null
 * without a decode.
 */
#include "platform/resources.h"
#include "plugins/host/png_bitmap.h"

namespace host {

Owned<HostBitmap> LoadPngBitmap(int resource_id) {
  const std::span<const std::byte> png = platform::ResourceBytes(L"PNG", resource_id);
  return png.empty() ? nullptr : DecodePngBitmap(png);
}

}  // namespace host
