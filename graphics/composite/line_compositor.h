#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/composite/row_compositor.h"
#include "graphics/composite/source_colors.h"

// What one compositing call draws onto what.
struct CompositeSetup {
  KW_BitmapFormatCode dest_format = KW_BitmapFormatCode::kInvalid;
  KW_BitmapFormatCode source_format = KW_BitmapFormatCode::kInvalid;
  std::span<const uint32_t> source_palette = {};
  uint32_t mask_color = 0;  // With `alpha_flag`, the colour painted through a mask source.
  KW_BlendType blend_type = KW_BlendType::kNormal;
  bool has_clip = false;        // Without it the rows' clips are not read.
  bool rgb_byte_order = false;  // The destination stores red first.
  int32_t alpha_flag = 0;
  KW_IccTransform* transform = nullptr;
};

// Composites rows of one source format onto rows of one destination format. It reads the source as
// colours in the destination's space and a coverage, and hands both to a RowCompositor. A row is
// worked on in batches, so nothing is allocated.
//
// Palette sources blend only onto gray destinations, and masks only onto the others.
class CKW_LineCompositor {
 public:
  // False for a combination that cannot be composited; no row may follow then.
  bool Prepare(const CompositeSetup& setup);

  // All pointers are at the row's first pixel, except that a 1-bit row is given by its start and
  // `source_left`. `clip` and `source_alpha` (the source's plane) count as 255 when null.
  // `dest_alpha` must be given when the destination has a plane.
  void CompositeRgbRow(uint8_t* dest, const uint8_t* source, int32_t width, const uint8_t* clip,
                       const uint8_t* source_alpha, uint8_t* dest_alpha);
  void CompositeCmykRow(uint8_t* dest, const uint8_t* source, int32_t width, const uint8_t* clip,
                        const uint8_t* source_alpha, uint8_t* dest_alpha);
  void CompositePaletteRow(uint8_t* dest, const uint8_t* source, int32_t source_left, int32_t width,
                           const uint8_t* clip, const uint8_t* source_alpha, uint8_t* dest_alpha);
  void CompositeByteMaskRow(uint8_t* dest, const uint8_t* mask, int32_t width, const uint8_t* clip,
                            uint8_t* dest_alpha);
  void CompositeBitMaskRow(uint8_t* dest, const uint8_t* mask, int32_t source_left, int32_t width,
                           const uint8_t* clip, uint8_t* dest_alpha);

 private:
  static constexpr int32_t kBatch = 1024;
  using ByteBatch = std::array<uint8_t, kBatch>;

  enum class Colors { kSolid, kAsStored, kConverted, kIndexed };
  enum class Alpha { kNone, kInRow, kInPixel, kInBits };
  // A change that makes the destination plain gray or RGB for the row loop, and undoes itself.
  enum class DestView { kAsStored, kInverted, kRedAndBlueSwapped };

  struct Row {
    uint8_t* dest;
    uint8_t* dest_alpha;
    const uint8_t* source;
    int32_t source_left;
    const uint8_t* source_alpha;
    const uint8_t* clip;
  };

  Alpha FindAlpha(KW_BitmapFormatCode dest_format) const;
  bool PrepareColors(const CompositeSetup& setup);
  RowRule MakeRule(const CompositeSetup& setup) const;

  void CompositeColumns(const Row& row, int32_t begin, int32_t end);
  const uint8_t* ReadColors(const Row& row, int32_t x, int32_t count);
  const uint8_t* ReadAlpha(const Row& row, int32_t x, int32_t count);
  const uint8_t* ReadCoverage(const Row& row, int32_t x, int32_t count);
  void ToggleDestView(uint8_t* dest, int32_t count) const;

  KW_BitmapFormatCode source_format_ = KW_BitmapFormatCode::kInvalid;
  Colors colors_ = Colors::kSolid;
  Alpha alpha_ = Alpha::kNone;
  DestView dest_view_ = DestView::kAsStored;
  bool has_clip_ = false;
  ColorConverter converter_;
  ColorTable source_palette_;  // For Alpha::kInBits, the coverage of each bit.
  MaskColor mask_color_;       // Opaque for sources that are not masks.
  RowCompositor compositor_;

  ByteBatch mask_alpha_batch_;
  ByteBatch alpha_batch_;
  ByteBatch coverage_batch_;
  std::array<uint8_t, kBatch * sizeof(PixelBytes)> color_batch_;
};
