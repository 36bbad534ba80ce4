// Both operations give null if GDI+ cannot make the object.
#pragma once

#include "graphics/bitmap/color.h"
#include "graphics/device/win32/gdiplus_extension.h"
#include "graphics/path/stroke_state.h"

struct CKW_AffineMatrix;

GdiplusPtr<Gdiplus::GpBrush> KW_GdipCreateSolidBrush(const CKW_GdiplusExtension& api,
                                                     KW_ArgbColor color);

// A pen in the path's units, widened to one device pixel unless `no_minimum` is set.
GdiplusPtr<Gdiplus::GpPen> KW_GdipCreatePen(const CKW_GdiplusExtension& api,
                                            const CKW_AffineMatrix* matrix,
                                            const CKW_StrokeState& state, KW_ArgbColor color,
                                            bool no_minimum);
