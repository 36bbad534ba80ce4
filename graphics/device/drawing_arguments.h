// The values that drawing calls pass to a device.
#pragma once

#include <cstdint>
#include <optional>

#include "core/geometry.h"
#include "graphics/bitmap/color.h"

class CKW_DIBSource;
struct KW_IccTransform;

// A fill mode is one of these rules, and perhaps the flags below.
inline constexpr int32_t kFillNone = 0;
inline constexpr int32_t kFillAlternate = 1;
inline constexpr int32_t kFillWinding = 2;
inline constexpr int32_t kFillAliased = 0x04;      // Edges are not to be smoothed.
inline constexpr int32_t kFillKeepThinPen = 0x40;  // A pen may be thinner than one pixel.

constexpr int32_t FillRule(int32_t fill_mode) { return fill_mode & 3; }

// Beside the scaling flags: a printer may receive the image as a JPEG.
inline constexpr uint32_t kImageAllowLossy = 0x1000;

inline constexpr uint8_t kOpaque = 255;

constexpr bool IsTranslucent(uint8_t alpha) { return alpha != 0 && alpha != kOpaque; }

// Whether the matrix flattens everything to a line or a point.
constexpr bool IsSingular(const CKW_AffineMatrix& matrix) {
  return matrix.a * matrix.d == matrix.b * matrix.c;
}

// How the colours of a call are to be read. By default they are KW_ArgbColor values, used as they
// are.
struct ColorOptions {
  bool IsCmyk() const { return IsCmykAlphaFlag(alpha_flag); }

  uint8_t FillAlpha(uint32_t color) const { return IsCmyk() ? alpha_flag & 0xFF : AlphaOf(color); }
  uint8_t StrokeAlpha(uint32_t color) const {
    return IsCmyk() ? (alpha_flag >> 16) & 0xFF : AlphaOf(color);
  }

  KW_ArgbColor ResolveFill(uint32_t color) const;
  KW_ArgbColor ResolveStroke(uint32_t color) const;

  int32_t alpha_flag = 0;
  KW_IccTransform* transform = nullptr;
};

// Whether a device that cannot read its page can draw the bitmap: it has no alpha, or is a 1-bit
// mask in an opaque colour.
bool IsPrintable(const CKW_DIBSource& bitmap, uint32_t color, const ColorOptions& options);

// Where a stretched bitmap goes: its first pixel at (left, top), and from there on leftwards or
// upwards if a size is negative.
struct Placement {
  static Placement Covering(const CKW_Rect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
  }

  bool IsMirrored() const { return width < 0 || height < 0; }

  // The pixels covered, normalised.
  CKW_Rect Bounds() const;

  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// One glyph of a run, in the run's own coordinates.
struct GlyphPosition {
  int32_t glyph_index = 0;
  float x = 0;
  float y = 0;
  int32_t wanted_width = 0;  // In thousandths of an em; 0 for the glyph's own.
  // Reshapes the glyph about its origin; the translation is not used.
  std::optional<CKW_AffineMatrix> adjustment = {};
};
