#pragma once

#include <windows.h>

#include <memory>

#include "graphics/bitmap/dib_bitmap.h"

namespace viewer {

// Decodes a "PNG" resource into 8-bit gray, 24-bit colour or 32-bit colour with alpha, with the
// codecs that the application has given to the graphics module. Null on any failure.
std::unique_ptr<CKW_DIBitmap> LoadPngResource(UINT id);

}  // namespace viewer
