#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "graphics/bitmap/dib_source.h"

// The pixels that a copy at 1:1 really moves: two rectangles of one size.
struct BlitArea {
  // The part of `wanted` that the bitmap has, placed as if the corner of `wanted` went to
  // (left, top).
  BlitArea(const CKW_DIBSource& bitmap, const CKW_Rect& wanted, int32_t left, int32_t top);

  // Leaves out what would land outside `visible`.
  void ClipTo(const CKW_Rect& visible);

  bool IsEmpty() const { return dest.IsEmpty(); }

  CKW_Rect source;
  CKW_Rect dest;
};

inline CKW_Rect BoundsOf(const CKW_DIBSource& bitmap) {
  return {0, 0, bitmap.GetWidth(), bitmap.GetHeight()};
}

// `inner`, with its coordinates counted from the corner of `outer`.
CKW_Rect RelativeTo(const CKW_Rect& inner, const CKW_Rect& outer);
