// Bitmaps through GDI+. Both operations answer false for masks and CMYK, and when memory runs out.
#pragma once

#include "graphics/bitmap/dib_source.h"
#include "graphics/device/drawing_arguments.h"
#include "graphics/device/win32/gdiplus_extension.h"

bool KW_GdipStretchBitmap(const CKW_GdiplusExtension& api, HDC dc, const CKW_DIBSource& bitmap,
                          const Placement& place);

// Draws the `source` part of the bitmap, which must lie within it.
bool KW_GdipDrawBitmap(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                       const CKW_DIBSource& bitmap, const CKW_Rect& source, const Placement& place);
