#include "plugins/host/png_bitmap.h"
#include "ui/module.h"

namespace host {

Owned<HostBitmap> LoadPngBitmap(int resource_id) {
  const std::span<const uint8_t> png = ui::ResourceBytes(L"PNG", resource_id);
  return png.empty() ? nullptr : DecodePngBitmap(png);
}

}  // namespace host
