#pragma once

#include "core/byte_string.h"
#include "graphics/bitmap/dib_source.h"

// The bytes of a top-down GDI BITMAPINFO for the bitmap, with a colour table for 1 and 8 bits.
CKW_ByteString KW_BuildBitmapInfo(const CKW_DIBSource& bitmap);
