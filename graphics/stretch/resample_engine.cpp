/*
 * Resamples in two passes: source rows are filtered across into intermediate rows of the clip's
 * width, and those are then combined downwards into output rows for the composer. StartHorizontal
 * must succeed before Continue does any work, as it sets up the buffers, weights and filters.
 * Continue either alternates the passes in bands, when nothing can pause and the pixels are in
 * memory, or completes the horizontal pass in resumable slices before one vertical pass. state_
 * records the outcome: kDone once the rows are out, kIdle after a row could not be read.
 */
#include "graphics/stretch/resample_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/checked_math.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/bitmap/scale_flags.h"

namespace {

constexpr int32_t kMaxPixelBytes = 0x20000000;
constexpr int32_t kBandRows = 64;
constexpr int32_t kRowsBetweenPolls = 10;
// With no filter asked for, enlarging interpolates up to this many times the source's pixels.
constexpr int64_t kMaxInterpolatedGrowth = 8;

uint32_t EffectiveFlags(uint32_t flags, const CKW_DIBSource& source, int64_t dest_width,
                        int64_t dest_height) {
  // A filter that was asked for is kept; a zero width leaves here because it would be divided by
  // below.
  if ((flags & (KW_ScaleBilinear | KW_ScaleBicubic)) || dest_width == 0) return flags;
  const uint64_t pixels = static_cast<uint64_t>(source.GetWidth()) * source.GetHeight();
  const uint64_t limit = pixels * kMaxInterpolatedGrowth / std::abs(dest_width);
  // A 100 by 100 source allows 80,000 pixels; at width 200 the limit is 400, so height 399 turns
  // to bilinear and 400 keeps its flags. Shrinking falls under the limit too.
  return std::cmp_less(std::abs(dest_height), limit) ? KW_ScaleBilinear : flags;
}

// The source positions under destination positions [begin, end), rounded outwards; none when those
// lie outside the destination.
std::pair<int32_t, int32_t> SourceSpan(int64_t begin, int64_t end, int64_t dest_length,
                                       int64_t source_length) {
  if (dest_length < 0) {
    // Mirrors the range into an unmirrored destination. For length -100, [10, 30) becomes [70, 90)
    // of 100, which in a source of 50 is 35 to 45.
    return SourceSpan(-dest_length - end, -dest_length - begin, -dest_length, source_length);
  }
  begin = std::max<int64_t>(begin, 0);
  end = std::min(end, dest_length);
  if (begin >= end) return {0, 0};
  // Positions [1, 2) of 3 over a source of 10 give 10 / 3 = 3 and 20 / 3 rounded up to 7.
  return {static_cast<int32_t>(begin * source_length / dest_length),
          static_cast<int32_t>(DivideRoundingUp(end * source_length, dest_length))};
}

CKW_Rect SourceArea(const CKW_DIBSource& source, int32_t dest_width, int32_t dest_height,
                    const CKW_Rect& clip) {
  const auto [left, right] = SourceSpan(clip.left, clip.right, dest_width, source.GetWidth());
  const auto [top, bottom] = SourceSpan(clip.top, clip.bottom, dest_height, source.GetHeight());
  return {left, top, right, bottom};
}

// A source that lacks the plane of its format is opaque.
KW_BitmapFormatCode RowFormat(KW_BitmapFormatCode dest_format, const CKW_DIBSource& source) {
  if (!HasAlphaPlane(dest_format) || source.GetAlphaMask()) return dest_format;
  return static_cast<KW_BitmapFormatCode>(static_cast<int32_t>(dest_format) & ~kFormatAlphaFlag);
}

// Bits are filtered as coverage, whatever their palette; other indexes as their colours.
std::optional<ColorTable> IndexColors(const CKW_DIBSource& source) {
  // For a source with a palette, the ramp that the scaler gave the composer turns the filtered
  // coverage back into colours.
  if (source.GetBpp() == 1) return ColorTable::FromGrayRamp(1, ColorSpace::kGray);
  if (!source.HasPalette()) return std::nullopt;
  const ColorSpace space = ColorSpaceOf(source.GetFormat());
  return ColorTable::FromPalette(source.GetPalette(), space, space);
}

}  // namespace

bool CKW_ResampleEngine::RowBuffer::Allocate(int32_t width, int32_t height,
                                             KW_BitmapFormatCode format) {
  if (width > kMaxRowBits / BitsPerPixel(format)) return false;
  const int32_t pixel_pitch = DefaultPitch(width, BitsPerPixel(format));
  // Dividing avoids overflow but needs a pitch above zero, so StartHorizontal rejects an empty
  // area first. A pitch of 2048 allows 262,144 rows. The cap covers pixel bytes alone;
  // CheckedProduct guards the full size with slack and alpha.
  if (height > kMaxPixelBytes / pixel_pitch) return false;
  plane_offset_ = pixel_pitch + kRowSlack;
  pitch_ = plane_offset_ + (HasAlphaPlane(format) ? DefaultPitch(width, 8) + kRowSlack : 0);
  const std::optional<size_t> size = CheckedProduct(pitch_, height);
  return size && bytes_.AllocateUninitialized(*size, kAllocMayFail);
}

CKW_ResampleEngine::CKW_ResampleEngine(IKW_ScanlineComposer& composer,
                                       KW_BitmapFormatCode dest_format, int32_t dest_width,
                                       int32_t dest_height, const CKW_Rect& clip,
                                       const CKW_DIBSource& source, uint32_t flags)
    : composer_(composer),
      source_(source),
      row_format_(RowFormat(dest_format, source)),
      dest_width_(dest_width),
      dest_height_(dest_height),
      clip_(clip),
      flags_(EffectiveFlags(flags, source, dest_width, dest_height)),
      source_area_(SourceArea(source, dest_width, dest_height, clip)),
      index_colors_(IndexColors(source)) {}

bool CKW_ResampleEngine::StartHorizontal() {
  if (source_area_.IsEmpty() || !dest_row_.Allocate(clip_.Width(), 1, row_format_) ||
      !source_row_.Allocate(source_area_.Width(), 1, row_format_) ||
      !intermediate_.Allocate(clip_.Width(), source_area_.Height(), row_format_) ||
      !across_.Build(dest_width_, clip_.left, clip_.right, source_.GetWidth(), source_area_.left,
                     source_area_.right, flags_) ||
      !down_.Build(dest_height_, clip_.top, clip_.bottom, source_.GetHeight(), source_area_.top,
                   source_area_.bottom, flags_)) {
    return false;
  }
  // Comes after both Build calls, because the choice depends on the finished weights.
  filters_ = SelectRowFilters(row_format_, across_.Even().has_value(), down_.Even().has_value());
  current_line_ = source_area_.top;
  state_ = State::kHorizontal;
  return true;
}

bool CKW_ResampleEngine::Continue(IKW_PauseCheck* pause) {
  if (state_ != State::kHorizontal) return false;
  // Bands start over from the first line, so they are ruled out once a paused call has filtered
  // rows.
  if (!pause && current_line_ == source_area_.top && source_.GetPixelBuffer()) {
    state_ = ResampleInBands() ? State::kDone : State::kIdle;
    return false;
  }
  if (ContinueHorizontal(pause)) return true;
  // A failed read has set kIdle, and the vertical pass must not run over rows that were never
  // filled.
  if (state_ == State::kHorizontal) {
    VerticalPass(clip_.top, clip_.bottom, source_area_.top);
    state_ = State::kDone;
  }
  return false;
}

bool CKW_ResampleEngine::ContinueHorizontal(IKW_PauseCheck* pause) {
  if (source_.SeekRow(current_line_, pause)) return true;
  for (int32_t done = 0; current_line_ < source_area_.bottom; ++current_line_, ++done) {
    // The count starts at 0 in each call, so a resumed pass filters ten rows before it asks again.
    // current_line_ has not moved on yet, so the next call begins with this row.
    if (pause && done > 0 && done % kRowsBetweenPolls == 0 && pause->ShouldPause()) return true;
    if (!FilterSourceRow(current_line_, source_area_.top)) {
      state_ = State::kIdle;
      break;
    }
  }
  return false;
}

// When nothing can pause and source rows may be read in any order, the passes take turns on a few
// rows. Most of the intermediate buffer is then never touched, and the rest stays in the cache.
bool CKW_ResampleEngine::ResampleInBands() {
  for (int32_t top = clip_.top, bottom = 0; top < clip_.bottom; top = bottom) {
    bottom = top + std::min(kBandRows, clip_.bottom - top);
    int32_t first_line = source_area_.bottom;
    int32_t end_line = source_area_.top;
    for (int32_t y = top; y < bottom; ++y) {
      const Taps taps = down_.At(y);
      first_line = std::min(first_line, taps.start);
      end_line = std::max(end_line, taps.start + taps.count);
    }
    // Intermediate rows are refilled from row 0 for each band, so lines that two bands share are
    // filtered twice. Clip rows 0 to 150 make bands of 64, 64 and 22.
    for (int32_t line = first_line; line < end_line; ++line) {
      if (!FilterSourceRow(line, first_line)) return false;
    }
    VerticalPass(top, bottom, first_line);
  }
  return true;
}

bool CKW_ResampleEngine::FilterSourceRow(int32_t line, int32_t first_line) {
  const std::optional<PixelRow<const uint8_t>> source = SourceRow(line);
  if (!source) return false;
  filters_.horizontal({.weights = across_,
                       .dest_min = clip_.left,
                       .width = clip_.Width(),
                       .source_min = source_area_.left,
                       .source = *source,
                       .dest = intermediate_.Row(line - first_line)});
  return true;
}

// Copying gives the filters one shape of row, with room to read past its end. Rows that need
// neither are read where they are.
std::optional<PixelRow<const uint8_t>> CKW_ResampleEngine::SourceRow(int32_t line) {
  const uint8_t* pixels = source_.GetRowData(line);
  if (!pixels) return std::nullopt;
  const PixelRow<uint8_t> row = source_row_.Row(0);
  const int step = BytesPerPixel(row_format_);
  const int32_t width = source_area_.Width();
  if (index_colors_) {
    index_colors_->Expand(row.pixels, step, pixels, source_area_.left, width);
  } else if (filters_.reads_only_its_pixels && !row.alpha) {
    return PixelRow<const uint8_t>{pixels + ptrdiff_t{source_area_.left} * step, nullptr};
  } else {
    std::memcpy(row.pixels, pixels + source_area_.left * step, static_cast<size_t>(width) * step);
  }
  // RowFormat keeps the alpha plane only if the source has a mask, so there is one to read here.
  if (row.alpha) {
    std::memcpy(row.alpha, source_.GetAlphaMask()->GetRowData(line) + source_area_.left, width);
  }
  return PixelRow<const uint8_t>{row.pixels, row.alpha};
}

void CKW_ResampleEngine::VerticalPass(int32_t top, int32_t bottom, int32_t first_line) {
  const PixelRow<uint8_t> row = dest_row_.Row(0);
  for (int32_t y = top; y < bottom; ++y) {
    const Taps taps = down_.At(y);
    filters_.vertical({.taps = taps,
                       .width = clip_.Width(),
                       .source = intermediate_.Row<const uint8_t>(taps.start - first_line),
                       .pitch = intermediate_.GetPitch(),
                       .dest = row});
    // The composer counts from the top of the clip: with clip_.top 20, y 25 is row 5. dest_row_ is
    // reused for the next row, so PutRow must have finished with it on return.
    composer_.PutRow(y - clip_.top, row.pixels, row.alpha);
  }
}
