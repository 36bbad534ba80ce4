// The engine's colours, strokes and paths as GDI objects.
#pragma once

#include <windows.h>

#include "graphics/bitmap/color.h"
#include "graphics/path/path_point_list.h"
#include "graphics/path/stroke_state.h"
#include "platform/unique_handle.h"

// GDI's colours have no alpha, so it stands beside them.
struct GdiColor {
  int32_t alpha;
  COLORREF rgb;
};

constexpr GdiColor KW_ArgbToColorRef(KW_ArgbColor color) {
  const ArgbChannels channels = KW_ArgbDecode(color);
  return {channels.alpha, RGB(channels.red, channels.green, channels.blue)};
}

// A pen in device pixels, at least one wide. GDI knows no dash phase.
platform::UniquePen KW_CreateGdiPen(const CKW_StrokeState& state, KW_ArgbColor color,
                                    const CKW_AffineMatrix* matrix);

platform::UniqueBrush KW_CreateGdiBrush(KW_ArgbColor color);

// Makes the path the current one of the device context.
void KW_BuildGdiPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix, HDC dc);

// Empty if the device context has no clip region.
platform::UniqueRegion CopyClipRegion(HDC dc);
