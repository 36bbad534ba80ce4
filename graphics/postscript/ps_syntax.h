// How points, matrices and bytes are written in PostScript.
#pragma once

#include "core/geometry.h"
#include "core/text_buffer.h"
#include "graphics/path/path_point_list.h"

// The coordinates of every point, transformed, with spaces between them.
inline void WriteCoordinates(CKW_ByteTextBuffer& text, PathSegment segment,
                             const CKW_AffineMatrix* matrix) {
  for (const KW_PathPoint& original : segment) {
    const KW_PathPoint point = original.Transformed(matrix);
    text << (&original == segment.data() ? "" : " ") << point.x << ' ' << point.y;
  }
}

// The short name that the procedure set gives to the operator that ends a segment.
inline const char* SegmentOperator(PathSegment segment) {
  const int32_t type = segment.front().type();
  return type == kPathMoveTo ? " m" : type == kPathBezierTo ? " c" : " l";
}

inline void WriteConcat(CKW_ByteTextBuffer& text, const CKW_AffineMatrix& m) {
  text << '[' << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.e << ' ' << m.f << "]cm";
}

inline void WriteHexByte(CKW_ByteTextBuffer& text, uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  text << kDigits[value >> 4] << kDigits[value & 0xF];
}
