// PNG images as the editor's bitmaps.
#pragma once

#include <cstddef>
#include <span>

#include "plugins/host/owned.h"

namespace host {

// Has the editor decode `png`; null when it cannot.
Owned<HostBitmap> DecodePngBitmap(std::span<const std::byte> png);

// The plug-in's resource of type "PNG" with that number; null when missing. Windows only.
Owned<HostBitmap> LoadPngBitmap(int resource_id);

}  // namespace host
