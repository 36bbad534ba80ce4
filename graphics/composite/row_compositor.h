#pragma once

#include <cstdint>

#include "graphics/bitmap/blend_type.h"
#include "graphics/convert/color_converter.h"

// When a fully transparent destination pixel takes the source colour as it is, with no blending.
// Each value is the lowest coverage at which that happens.
enum class Takeover { kAlways = 0, kWhenCovered = 1, kNever = 256 };

// Everything that is the same for all the rows of one compositing call.
struct RowRule {
  KW_BitmapFormatCode dest_format = KW_BitmapFormatCode::kInvalid;
  KW_BlendType blend_type = KW_BlendType::kNormal;
  Takeover takeover = Takeover::kAlways;
  int color_step = 0;     // Bytes between source colours; 0 repeats one colour.
  int coverage_step = 1;  // 1, or 4 for the alpha bytes of the ARGB pixels that give the colours.
  bool replaces = false;  // The mode is Normal and every pixel is fully covered.

  int DestStep() const { return BytesPerPixel(dest_format); }
  int DestAlphaStep() const { return dest_format == KW_BitmapFormatCode::kArgb32 ? kArgbBytes : 1; }
};

// Pixels to composite. The source colours are already in the destination's colour space.
struct PixelRun {
  uint8_t* dest;
  uint8_t* dest_alpha;  // In the plane or in the first pixel; null for an opaque destination.
  const uint8_t* color;
  const uint8_t* coverage;  // Source alpha times clip.
  int32_t count;
};

// The loop that serves one rule, chosen once.
class RowCompositor {
 public:
  using Loop = void (*)(RowRule rule, PixelRun run);
  // Composites the leading pixels of a run, and says how many.
  using VectorLoop = int32_t (*)(RowRule rule, PixelRun run);

  RowCompositor() = default;
  explicit RowCompositor(const RowRule& rule);

  const RowRule& GetRule() const { return rule_; }
  void Composite(PixelRun run) const;

 private:
  RowRule rule_;
  Loop loop_ = nullptr;
  VectorLoop vector_loop_ = nullptr;
};
