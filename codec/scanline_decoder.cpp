/*
 * Serves rows from three places: a cache of the first rows, the row decoded last, or the decoder
 * itself run forward. next_row_ is the row that will be decoded next, and last_row_ belongs to the
 * one before it. Asking for an earlier row that is not cached restarts the decoder.
 */
#include "codec/scanline_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "core/checked_math.h"
#include "graphics/bitmap/pause_check.h"

namespace {

// INT32_MIN has no positive counterpart, so it is raised first and gives 2147483647.
int32_t Magnitude(int32_t value) { return std::abs(std::max(value, -INT32_MAX)); }

}  // namespace

void CCodec_ScanlineDecoder::SetOutputSize(int32_t width, int32_t height) {
  // This may change the layout, from which the cache is sized below.
  ApplyOutputSize(Magnitude(width), Magnitude(height));
  if (!cache_.rows.empty() && cache_.width == layout_.width && cache_.height == layout_.height) {
    return;
  }
  FreeRowCache();
  const std::optional<size_t> size = CheckedProduct(layout_.pitch, layout_.height);
  // Without a cache, rows are still served by decoding.
  if (!size || !cache_.rows.AllocateUninitialized(*size, kAllocMayFail)) return;
  cache_.width = layout_.width;
  cache_.height = layout_.height;
}

const uint8_t* CCodec_ScanlineDecoder::GetRowData(int32_t line) {
  if (!IsInImage(line)) return nullptr;
  if (line < cache_.count) return CachedRow(line);
  if (next_row_ == line + 1) return last_row_;
  if (!RestartIfPast(line)) return nullptr;
  while (next_row_ <= line) DecodeRowCached();
  return last_row_;
}

bool CCodec_ScanlineDecoder::SeekRow(int32_t line, IKW_PauseCheck* pause) {
  if (!IsInImage(line) || line < cache_.count || next_row_ == line + 1) return false;
  if (!RestartIfPast(line)) return false;
  // Stops with `line` itself undecoded, so GetRowData then decodes one row.
  while (next_row_ < line) {
    DecodeRowCached();
    if (pause && pause->ShouldPause()) return true;
  }
  return false;
}

void CCodec_ScanlineDecoder::RequireRestart() {
  next_row_ = kNotStarted;
  last_row_ = nullptr;
}

uint8_t* CCodec_ScanlineDecoder::CachedRow(int32_t line) {
  return cache_.rows.data() + static_cast<size_t>(line) * layout_.pitch;
}

bool CCodec_ScanlineDecoder::RestartIfPast(int32_t line) {
  if (next_row_ != kNotStarted && next_row_ <= line) return true;
  RequireRestart();
  if (!Restart()) return false;
  next_row_ = 0;
  return true;
}

void CCodec_ScanlineDecoder::DecodeRowCached() {
  last_row_ = DecodeNextRow();
  // The cache grows without gaps. If row 2 fails, the count stays at 2 and later rows are not
  // cached until a restart.
  if (last_row_ && !cache_.rows.empty() && next_row_ == cache_.count) {
    std::copy_n(last_row_, layout_.pitch, CachedRow(cache_.count++));
  }
  ++next_row_;
}
