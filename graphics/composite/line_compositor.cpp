#include "graphics/composite/line_compositor.h"

#include <algorithm>
#include <utility>

#include "graphics/composite/sse2_rows.h"

namespace {

using enum KW_BitmapFormatCode;

// 32-bit CMYK sources disregard the byte order, and so do masks on 8-bit destinations.
bool UsesRgbByteOrder(const CompositeSetup& setup) {
  if (IsMaskFormat(setup.source_format)) {
    return setup.rgb_byte_order && BitsPerPixel(setup.dest_format) > 8;
  }
  return setup.rgb_byte_order &&
         (IsIndexedFormat(setup.source_format) || !IsCmykFormat(setup.source_format));
}

bool CanUseRgbByteOrder(const CompositeSetup& setup, bool has_transform) {
  const KW_BitmapFormatCode dest = setup.dest_format;
  if (dest != kRgb24 && dest != kRgb32 && dest != kArgb32) return false;
  return BitsPerPixel(setup.source_format) <= 8 ||
         (!has_transform && !HasAlphaPlane(setup.source_format));
}

KW_BlendType EffectiveBlendType(const CompositeSetup& setup) {
  const bool onto_gray = BitsPerPixel(setup.dest_format) == 8;
  const bool ignored =
      onto_gray ? IsMaskFormat(setup.source_format) : IsIndexedFormat(setup.source_format);
  return ignored ? KW_BlendType::kNormal : setup.blend_type;
}

Takeover TakeoverFor(const CompositeSetup& setup, KW_BlendType blend_type, bool source_has_alpha) {
  if (IsMaskFormat(setup.source_format)) return Takeover::kAlways;
  const bool onto_gray = BitsPerPixel(setup.dest_format) == 8;
  if (source_has_alpha) return onto_gray ? Takeover::kWhenCovered : Takeover::kAlways;
  if (blend_type == KW_BlendType::kNormal) return Takeover::kWhenCovered;
  return IsIndexedFormat(setup.source_format) ? Takeover::kNever : Takeover::kAlways;
}

}  // namespace

bool CKW_LineCompositor::Prepare(const CompositeSetup& setup) {
  const KW_BitmapFormatCode source = setup.source_format;
  const KW_BitmapFormatCode dest = setup.dest_format;
  if (!IsKnownFormat(source) || !IsKnownFormat(dest) || BitsPerPixel(dest) == 1) return false;
  source_format_ = source;
  has_clip_ = setup.has_clip;
  converter_ = ColorConverter(setup.transform);

  dest_view_ = DestView::kAsStored;
  if (UsesRgbByteOrder(setup)) {
    if (!CanUseRgbByteOrder(setup, converter_.HasTransform())) return false;
    dest_view_ = DestView::kRedAndBlueSwapped;
  } else if (IsIndexedFormat(dest) && IsCmykFormat(dest) && BitsPerPixel(source) > 8) {
    dest_view_ = DestView::kInverted;
  }

  alpha_ = FindAlpha(dest);
  if (alpha_ == Alpha::kInBits) source_palette_ = ColorTable::FromGrayRamp(1, ColorSpace::kGray);
  if (!PrepareColors(setup)) return false;
  mask_alpha_batch_.fill(mask_color_.alpha);
  compositor_ = RowCompositor(MakeRule(setup));
  return true;
}

CKW_LineCompositor::Alpha CKW_LineCompositor::FindAlpha(KW_BitmapFormatCode dest_format) const {
  if (source_format_ == kArgb32) return Alpha::kInPixel;
  if (source_format_ == kMask8) return Alpha::kInRow;
  // Coverage 0 can still colour a transparent pixel, which a clear bit must not do.
  if (source_format_ == kMask1) return IsAlphaFormat(dest_format) ? Alpha::kNone : Alpha::kInBits;
  // In red-first order a palette source is drawn without its plane.
  const bool uses_plane =
      HasAlphaPlane(source_format_) && dest_view_ != DestView::kRedAndBlueSwapped;
  return uses_plane ? Alpha::kInRow : Alpha::kNone;
}

bool CKW_LineCompositor::PrepareColors(const CompositeSetup& setup) {
  const KW_BitmapFormatCode dest = setup.dest_format;
  colors_ = Colors::kSolid;
  mask_color_ = {};
  if (IsMaskFormat(source_format_)) {
    const auto color = KW_ConvertMaskColor(dest, setup.alpha_flag, setup.mask_color, converter_);
    if (color) mask_color_ = *color;
    return color.has_value();
  }
  if (!converter_.CanConvert(ColorSpaceOf(source_format_), ColorSpaceOf(dest))) return false;
  if (IsMaskFormat(dest)) return true;  // Only the coverage matters.

  if (IsIndexedFormat(source_format_)) {
    colors_ = Colors::kIndexed;
    source_palette_ =
        KW_ConvertSourcePalette(source_format_, dest, setup.source_palette, converter_);
  } else {
    const bool same_space = ColorSpaceOf(source_format_) == PixelLayout::Of(dest).space;
    colors_ = same_space && !converter_.HasTransform() ? Colors::kAsStored : Colors::kConverted;
  }
  return true;
}

RowRule CKW_LineCompositor::MakeRule(const CompositeSetup& setup) const {
  RowRule rule{.dest_format = setup.dest_format, .blend_type = EffectiveBlendType(setup)};
  rule.takeover = TakeoverFor(setup, rule.blend_type, alpha_ != Alpha::kNone);
  if (colors_ == Colors::kAsStored) {
    rule.color_step = BytesPerPixel(source_format_);
    if (alpha_ == Alpha::kInPixel && !has_clip_) rule.coverage_step = rule.color_step;
  } else if (colors_ != Colors::kSolid) {
    rule.color_step = ChannelCount(PixelLayout::Of(setup.dest_format).space);
  }
  // Replacing moves the fourth byte of 32-bit RGB too, which red-first order must leave alone.
  rule.replaces = rule.blend_type == KW_BlendType::kNormal && alpha_ == Alpha::kNone &&
                  !has_clip_ && mask_color_.alpha == 0xFF &&
                  dest_view_ != DestView::kRedAndBlueSwapped;
  return rule;
}

void CKW_LineCompositor::CompositeRgbRow(uint8_t* dest, const uint8_t* source, int32_t width,
                                         const uint8_t* clip, const uint8_t* source_alpha,
                                         uint8_t* dest_alpha) {
  CompositeColumns({dest, dest_alpha, source, 0, source_alpha, clip}, 0, width);
}

void CKW_LineCompositor::CompositeCmykRow(uint8_t* dest, const uint8_t* source, int32_t width,
                                          const uint8_t* clip, const uint8_t* source_alpha,
                                          uint8_t* dest_alpha) {
  CompositeColumns({dest, dest_alpha, source, 0, source_alpha, clip}, 0, width);
}

void CKW_LineCompositor::CompositePaletteRow(uint8_t* dest, const uint8_t* source,
                                             int32_t source_left, int32_t width,
                                             const uint8_t* clip, const uint8_t* source_alpha,
                                             uint8_t* dest_alpha) {
  const int32_t left = BitsPerPixel(source_format_) == 1 ? source_left : 0;
  CompositeColumns({dest, dest_alpha, source, left, source_alpha, clip}, 0, width);
}

void CKW_LineCompositor::CompositeByteMaskRow(uint8_t* dest, const uint8_t* mask, int32_t width,
                                              const uint8_t* clip, uint8_t* dest_alpha) {
  CompositeColumns({dest, dest_alpha, nullptr, 0, mask, clip}, 0, width);
}

void CKW_LineCompositor::CompositeBitMaskRow(uint8_t* dest, const uint8_t* mask,
                                             int32_t source_left, int32_t width,
                                             const uint8_t* clip, uint8_t* dest_alpha) {
  const Row row{dest, dest_alpha, mask, source_left, nullptr, clip};
  if (alpha_ == Alpha::kInBits) return CompositeColumns(row, 0, width);

  // Each run of set bits is drawn by itself.
  const auto skip_while = [=](bool bit, int32_t x) {
    while (x < width && GetBit(mask, source_left + x) == bit) ++x;
    return x;
  };
  for (int32_t begin = skip_while(false, 0); begin < width;) {
    const int32_t end = skip_while(true, begin);
    CompositeColumns(row, begin, end);
    begin = skip_while(false, end);
  }
}

void CKW_LineCompositor::CompositeColumns(const Row& row, int32_t begin, int32_t end) {
  const RowRule& rule = compositor_.GetRule();
  for (int32_t x = begin; x < end; x += kBatch) {
    const int32_t count = std::min(kBatch, end - x);
    uint8_t* dest = row.dest + x * rule.DestStep();
    uint8_t* dest_alpha = HasAlphaPlane(rule.dest_format) ? row.dest_alpha + x
                          : rule.dest_format == kArgb32   ? dest + kArgbAlphaOffset
                                                          : nullptr;
    const PixelRun run{dest, dest_alpha, ReadColors(row, x, count), ReadCoverage(row, x, count),
                       count};
    ToggleDestView(dest, count);
    compositor_.Composite(run);
    ToggleDestView(dest, count);
  }
}

const uint8_t* CKW_LineCompositor::ReadColors(const Row& row, int32_t x, int32_t count) {
  const RowRule& rule = compositor_.GetRule();
  switch (colors_) {
    case Colors::kSolid:
      return mask_color_.pixel.data();
    case Colors::kAsStored:
      return row.source + x * rule.color_step;
    case Colors::kConverted: {
      const PixelLayout from = PixelLayout::Of(source_format_);
      const PixelLayout to = PixelLayout::Packed(PixelLayout::Of(rule.dest_format).space);
      converter_.ConvertRow(color_batch_.data(), to, row.source + x * from.step, from, count);
      break;
    }
    case Colors::kIndexed:
      source_palette_.Expand(color_batch_.data(), rule.color_step, row.source, row.source_left + x,
                             count);
      break;
  }
  return color_batch_.data();
}

// The source's own alpha as consecutive bytes; null when it has none.
const uint8_t* CKW_LineCompositor::ReadAlpha(const Row& row, int32_t x, int32_t count) {
  switch (alpha_) {
    case Alpha::kNone:
      return nullptr;
    case Alpha::kInRow:
      return row.source_alpha ? row.source_alpha + x : nullptr;
    case Alpha::kInPixel: {
      const uint8_t* alpha = row.source + x * kArgbBytes + kArgbAlphaOffset;
      for (int32_t i = 0; i < count; ++i) alpha_batch_[i] = alpha[i * kArgbBytes];
      break;
    }
    case Alpha::kInBits:
      source_palette_.Expand(alpha_batch_.data(), 1, row.source, row.source_left + x, count);
      break;
  }
  return alpha_batch_.data();
}

// The product of the source's alpha, the clip and the mask colour's alpha, truncated once.
const uint8_t* CKW_LineCompositor::ReadCoverage(const Row& row, int32_t x, int32_t count) {
  if (compositor_.GetRule().coverage_step == kArgbBytes) {
    return row.source + x * kArgbBytes + kArgbAlphaOffset;
  }

  std::array<const uint8_t*, 3> factors{};
  int factor_count = 0;
  if (const uint8_t* alpha = ReadAlpha(row, x, count)) factors[factor_count++] = alpha;
  if (has_clip_ && row.clip) factors[factor_count++] = row.clip + x;
  if (factor_count == 0 || mask_color_.alpha != 0xFF) {
    factors[factor_count++] = mask_alpha_batch_.data();
  }

  if (factor_count == 1) return factors[0];
  if (factor_count == 2) {
    MultiplyCoverage(coverage_batch_.data(), factors[0], factors[1], count);
  } else {
    for (int32_t i = 0; i < count; ++i) {
      coverage_batch_[i] =
          static_cast<uint8_t>(factors[0][i] * factors[1][i] * factors[2][i] / (255 * 255));
    }
  }
  return coverage_batch_.data();
}

void CKW_LineCompositor::ToggleDestView(uint8_t* dest, int32_t count) const {
  if (dest_view_ == DestView::kInverted) {
    for (int32_t i = 0; i < count; ++i) dest[i] ^= 0xFF;
  } else if (dest_view_ == DestView::kRedAndBlueSwapped) {
    const int step = compositor_.GetRule().DestStep();
    for (int32_t i = 0; i < count; ++i) std::swap(dest[i * step], dest[i * step + 2]);
  }
}
