#pragma once

#include "graphics/device/path_painting.h"
#include "graphics/device/win32/gdiplus_extension.h"

// Fills and strokes with alpha and smooth edges. False, with nothing drawn, if GDI+ cannot take the
// path or memory runs out.
bool KW_GdipRenderPath(const CKW_GdiplusExtension& api, HDC dc, const PathPainting& painting);
