/*
 * Scales a source to a destination size and hands the clipped rows to a composer. Start checks the
 * request, announces the image and picks one of two routes: a quick one that samples one source
 * row for each output row, or a CKW_ResampleEngine that filters. Small sources are worked through
 * inside Start; for larger ones the caller repeats Continue while it returns true. Since false can
 * mean finished or failed, IsDone must be asked at the end. StretchedCopy runs the whole sequence
 * into a new bitmap.
 */
#include "graphics/stretch/bitmap_scaler.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "graphics/bitmap/bitmap_storer.h"

namespace {

// Larger sources are left to Continue.
constexpr int64_t kMaxPixelsAtOnce = 999'999;

// The colours between the two of a 1-bit source, by coverage.
std::array<uint32_t, kPaletteSize> RampPalette(uint32_t first, uint32_t last) {
  const PixelBytes from = ToPixelBytes(first, false);
  const PixelBytes to = ToPixelBytes(last, false);
  std::array<uint32_t, kPaletteSize> palette;
  for (int i = 0; i < kPaletteSize; ++i) {
    PixelBytes entry;
    for (size_t c = 0; c < entry.size(); ++c) {
      // The difference is signed, so a ramp may fall: from 200 to 50, entry 51 is 200 + 51 * -150
      // / 255 = 170.
      entry[c] = static_cast<uint8_t>(from[c] + i * (to[c] - from[c]) / 255);
    }
    palette[i] = FromPixelBytes(entry, false);
  }
  return palette;
}

// The part of a destination that `clip` selects; empty when a size has no magnitude in 32 bits.
CKW_Rect DestArea(int32_t dest_width, int32_t dest_height, const CKW_Rect* clip) {
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  if (dest_width == kLowest || dest_height == kLowest) return {};
  return ClippedBounds(std::abs(dest_width), std::abs(dest_height), clip);
}

}  // namespace

KW_BitmapFormatCode KW_ScaledFormatFor(const CKW_DIBSource& source) {
  if (source.IsMask()) return KW_BitmapFormatCode::kMask8;
  // Must come before the palette test: a 1-bit source with a palette becomes 8-bit, and BeginImage
  // supplies the ramp between its two colours.
  if (source.GetBpp() == 1) return WithBitsPerPixel(source.GetFormat(), 8);
  if (source.HasPalette()) return WithBitsPerPixel(source.GetFormat(), source.IsCmyk() ? 32 : 24);
  return source.GetFormat();
}

bool CKW_BitmapScaler::Start(IKW_ScanlineComposer& composer, const CKW_DIBSource& source,
                             int32_t dest_width, int32_t dest_height, const CKW_Rect& clip,
                             uint32_t flags) {
  *this = CKW_BitmapScaler();
  const int64_t source_pixels = int64_t{source.GetWidth()} * source.GetHeight();
  // A clip that reaches outside the destination is refused, not trimmed; the row arithmetic later
  // relies on clip_ lying within it.
  if (source_pixels <= 0 || clip.IsEmpty() || DestArea(dest_width, dest_height, &clip) != clip) {
    return false;
  }
  composer_ = &composer;
  source_ = &source;
  dest_width_ = dest_width;
  dest_height_ = dest_height;
  clip_ = clip;
  dest_format_ = KW_ScaledFormatFor(source);

  if (!BeginImage() || !(flags & KW_ScaleQuick ? StartQuick() : StartFiltered(flags))) return false;
  // A source of 999 by 1001 pixels is worked through here, one of 1000 by 1000 is left for the
  // caller to continue.
  return source_pixels > kMaxPixelsAtOnce || Continue(nullptr);
}

bool CKW_BitmapScaler::Continue(IKW_PauseCheck* pause) {
  // StartQuick allocates row_ last, so it has memory only when the quick route is ready to run.
  return row_.empty() ? ContinueFiltered(pause) : ContinueQuick(pause);
}

bool CKW_BitmapScaler::IsDone() const {
  // After a refused Start clip_ is empty, and its height of 0 would equal rows_done_; the IsEmpty
  // test keeps that from passing as done.
  return engine_ ? engine_->IsDone() : !clip_.IsEmpty() && rows_done_ == clip_.Height();
}

bool CKW_BitmapScaler::BeginImage() {
  if (source_->GetBpp() != 1 || !source_->HasPalette()) {
    return composer_->BeginImage(clip_.Width(), clip_.Height(), dest_format_, {});
  }
  return composer_->BeginImage(clip_.Width(), clip_.Height(), dest_format_,
                               RampPalette(source_->PaletteColor(0), source_->PaletteColor(1)));
}

bool CKW_BitmapScaler::StartFiltered(uint32_t flags) {
  engine_ = std::make_unique<CKW_ResampleEngine>(*composer_, dest_format_, dest_width_,
                                                 dest_height_, clip_, *source_, flags);
  return engine_ && engine_->StartHorizontal();
}

bool CKW_BitmapScaler::ContinueFiltered(IKW_PauseCheck* pause) {
  return engine_ && engine_->Continue(pause);
}

bool CKW_BitmapScaler::StartQuick() {
  const int32_t width = clip_.Width();
  const int32_t bpp = BitsPerPixel(dest_format_);
  return width <= kMaxRowBits / bpp &&
         (!source_->GetAlphaMask() ||
          alpha_row_.AllocateZeroed(DefaultPitch(width, 8), kAllocMayFail)) &&
         row_.AllocateZeroed(DefaultPitch(width, bpp), kAllocMayFail);
}

// A flipped image is delivered bottom-up, so that the source is still read top-down.
bool CKW_BitmapScaler::ContinueQuick(IKW_PauseCheck* pause) {
  const bool mirror = dest_width_ < 0;
  const bool flip = dest_height_ < 0;
  const int32_t width = std::abs(dest_width_);
  const int32_t height = std::abs(dest_height_);
  for (; rows_done_ < clip_.Height(); ++rows_done_) {
    const int32_t line = flip ? clip_.Height() - 1 - rows_done_ : rows_done_;
    // For a flipped height of 100 and a clip from 20 to 30, the first line is 9 and maps to 100 -
    // 1 - 29 = 70, the next to 71, so source lines ascend.
    const int64_t unflipped = flip ? height - 1 - (clip_.top + line) : clip_.top + line;
    const auto source_line = static_cast<int32_t>(unflipped * source_->GetHeight() / height);
    // Returning before rows_done_ moves on makes the next call take up this same row.
    if (source_->SeekRow(source_line, pause)) return true;

    source_->ScaleRow(source_line, row_.data(), BitsPerPixel(dest_format_), width, mirror,
                      clip_.left, clip_.Width());
    if (const CKW_DIBitmap* plane = source_->GetAlphaMask()) {
      plane->ScaleRow(source_line, alpha_row_.data(), 8, width, mirror, clip_.left, clip_.Width());
    }
    composer_->PutRow(line, row_.data(), alpha_row_.data());
  }
  return false;
}

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::StretchedCopy(int32_t dest_width, int32_t dest_height,
                                                           uint32_t flags,
                                                           const CKW_Rect* clip) const {
  const CKW_Rect area = DestArea(dest_width, dest_height, clip);
  if (area.IsEmpty()) return nullptr;
  // A mirrored copy has a negative size, so it never takes this shortcut.
  if (dest_width == width_ && dest_height == height_) return Clone(&area);

  CKW_BitmapStorer storer;
  CKW_BitmapScaler scaler;
  if (scaler.Start(storer, *this, dest_width, dest_height, area, flags)) scaler.Continue(nullptr);
  return scaler.IsDone() ? storer.Detach() : nullptr;
}
