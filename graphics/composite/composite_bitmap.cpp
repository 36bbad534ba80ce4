// The bitmap operations that drive a line compositor over a rectangle.

#include "graphics/bitmap/clip_region.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/composite/line_compositor.h"

namespace {

bool CanDrawOn(const CKW_DIBitmap& dest) {
  return dest.GetPixelBuffer() && dest.GetBpp() >= 8 &&
         (!HasAlphaPlane(dest.GetFormat()) || dest.GetAlphaMask());
}

// The coverage of a clip region's mask over an area that lies in the region's box.
class ClipRows {
 public:
  ClipRows(const CKW_ClipRegion* region, const TransferArea& area) : area_(area) {
    if (!region) return;
    mask_ = region->GetMask();
    left_ = int64_t{area.dest_left} - region->GetBox().left;
    top_ = int64_t{area.dest_top} - region->GetBox().top;
  }

  bool HasMask() const { return mask_ != nullptr; }
  bool MaskCoversArea() const {
    return mask_->GetBpp() == 8 && left_ >= 0 && top_ >= 0 &&
           left_ + area_.width <= mask_->GetWidth() && top_ + area_.height <= mask_->GetHeight();
  }
  const uint8_t* Row(int32_t y) const {
    return mask_ ? mask_->GetRowData(static_cast<int32_t>(top_ + y)) + left_ : nullptr;
  }

 private:
  TransferArea area_;
  SharedBitmapRef mask_;
  int64_t left_ = 0;
  int64_t top_ = 0;
};

bool CompositeRow(CKW_LineCompositor& compositor, CKW_DIBitmap& bitmap, const CKW_DIBSource& source,
                  const TransferArea& area, int32_t y, const uint8_t* clip) {
  const uint8_t* row = source.GetRowData(area.source_top + y);
  if (!row) return false;
  row += area.source_left * BytesPerPixel(source.GetFormat());
  const CKW_DIBitmap* source_plane = source.GetAlphaMask();
  const uint8_t* source_alpha =
      source_plane ? source_plane->GetRowData(area.source_top + y) + area.source_left : nullptr;

  uint8_t* dest =
      bitmap.GetWritableRow(area.dest_top + y) + area.dest_left * BytesPerPixel(bitmap.GetFormat());
  CKW_DIBitmap* dest_plane = bitmap.GetAlphaMask();
  uint8_t* dest_alpha =
      dest_plane ? dest_plane->GetWritableRow(area.dest_top + y) + area.dest_left : nullptr;

  if (source.GetFormat() == KW_BitmapFormatCode::kMask1) {
    compositor.CompositeBitMaskRow(dest, row, area.source_left, area.width, clip, dest_alpha);
  } else if (source.IsMask()) {
    compositor.CompositeByteMaskRow(dest, row, area.width, clip, dest_alpha);
  } else if (source.GetBpp() <= 8) {
    compositor.CompositePaletteRow(dest, row, area.source_left, area.width, clip, source_alpha,
                                   dest_alpha);
  } else if (source.IsCmyk()) {
    compositor.CompositeCmykRow(dest, row, area.width, clip, source_alpha, dest_alpha);
  } else {
    compositor.CompositeRgbRow(dest, row, area.width, clip, source_alpha, dest_alpha);
  }
  return true;
}

// `setup` lacks what follows from the bitmaps and the clip region.
bool CompositeArea(CKW_DIBitmap& dest, const CKW_DIBSource& source, const TransferArea& wanted,
                   const CKW_ClipRegion* clip_region, CompositeSetup setup) {
  const TransferArea area =
      dest.ClipTransferArea(wanted, source.GetWidth(), source.GetHeight(), clip_region);
  if (area.IsEmpty()) return true;
  const ClipRows clip(clip_region, area);
  if (clip.HasMask() && !clip.MaskCoversArea()) return false;

  setup.dest_format = dest.GetFormat();
  setup.source_format = source.GetFormat();
  setup.source_palette = source.GetPalette();
  setup.has_clip = clip.HasMask();
  CKW_LineCompositor compositor;
  if (!compositor.Prepare(setup)) return false;
  for (int32_t y = 0; y < area.height; ++y) {
    if (!CompositeRow(compositor, dest, source, area, y, clip.Row(y))) return false;
  }
  return true;
}

}  // namespace

bool CKW_DIBitmap::CompositeSource(int32_t dest_left, int32_t dest_top, int32_t width,
                                   int32_t height, const CKW_DIBSource& source, int32_t source_left,
                                   int32_t source_top, KW_BlendType blend_type,
                                   const CKW_ClipRegion* clip_region, bool rgb_byte_order,
                                   KW_IccTransform* transform) {
  if (!CanDrawOn(*this) || source.IsMask()) return false;
  return CompositeArea(
      *this, source, {dest_left, dest_top, width, height, source_left, source_top}, clip_region,
      {.blend_type = blend_type, .rgb_byte_order = rgb_byte_order, .transform = transform});
}

bool CKW_DIBitmap::CompositeColorMask(int32_t dest_left, int32_t dest_top, int32_t width,
                                      int32_t height, const CKW_DIBSource& mask, uint32_t color,
                                      int32_t source_left, int32_t source_top,
                                      KW_BlendType blend_type, const CKW_ClipRegion* clip_region,
                                      bool rgb_byte_order, int32_t alpha_flag,
                                      KW_IccTransform* transform) {
  if (!CanDrawOn(*this) || !mask.IsMask()) return false;
  if (MaskColorAlpha(color, alpha_flag) == 0) return true;
  return CompositeArea(*this, mask, {dest_left, dest_top, width, height, source_left, source_top},
                       clip_region,
                       {.mask_color = color,
                        .blend_type = blend_type,
                        .rgb_byte_order = rgb_byte_order,
                        .alpha_flag = alpha_flag,
                        .transform = transform});
}
