#pragma once

#include <tiffio.h>

#include "codec/icc/icc_transform.h"
#include "graphics/bitmap/dib_bitmap.h"

// Reads the current frame into a 32-bit bitmap of its size as B, G, R and straight alpha.
// `cmyk_transform` may be null.
bool ReadTiffPixels(TIFF* tiff, const KW_IccTransform* cmyk_transform, CKW_DIBitmap& bitmap);
