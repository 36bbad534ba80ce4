#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/object.h"
#include "core/owned_memory.h"
#include "graphics/bitmap/dib_source.h"
#include "graphics/bitmap/scanline_composer.h"
#include "graphics/convert/color_table.h"
#include "graphics/stretch/resample_weights.h"
#include "graphics/stretch/row_filters.h"

// The filtered resampler: a horizontal pass over the source rows that the clip needs, which can be
// paused, and then a vertical pass into the composer.
class CKW_ResampleEngine : public CKW_Object {
 public:
  // `dest_format` is KW_ScaledFormatFor(source). The composer and the source must outlive the
  // engine.
  CKW_ResampleEngine(IKW_ScanlineComposer& composer, KW_BitmapFormatCode dest_format,
                     int32_t dest_width, int32_t dest_height, const CKW_Rect& clip,
                     const CKW_DIBSource& source, uint32_t flags);

  // False when the clip holds nothing of the destination, and when the buffers are too large or
  // cannot be had.
  bool StartHorizontal();
  // Runs both passes. True when paused, to be called again.
  bool Continue(IKW_PauseCheck* pause);
  // Whether every row has gone to the composer.
  bool IsDone() const { return state_ == State::kDone; }

 private:
  enum class State { kIdle, kHorizontal, kDone };

  // Rows of pixels, each followed by the row of the alpha plane if there is one.
  class RowBuffer {
   public:
    bool Allocate(int32_t width, int32_t height, KW_BitmapFormatCode format);
    size_t GetPitch() const { return pitch_; }
    template <class Byte = uint8_t>
    PixelRow<Byte> Row(int32_t line) {
      uint8_t* pixels = bytes_.data() + line * pitch_;
      return {pixels, plane_offset_ < pitch_ ? pixels + plane_offset_ : nullptr};
    }

   private:
    KW_Buffer<uint8_t> bytes_;
    size_t plane_offset_ = 0;
    size_t pitch_ = 0;
  };

  // True when paused. A source row that cannot be had makes the engine idle.
  bool ContinueHorizontal(IKW_PauseCheck* pause);
  bool ResampleInBands();
  // The pixels of the source area in `line`, and its plane; none when the row cannot be had.
  std::optional<PixelRow<const uint8_t>> SourceRow(int32_t line);
  // In these two, `first_line` is the source row at the top of the intermediate buffer.
  bool FilterSourceRow(int32_t line, int32_t first_line);
  void VerticalPass(int32_t top, int32_t bottom, int32_t first_line);

  IKW_ScanlineComposer& composer_;
  const CKW_DIBSource& source_;
  const KW_BitmapFormatCode row_format_;
  const int32_t dest_width_;
  const int32_t dest_height_;
  const CKW_Rect clip_;
  const uint32_t flags_;
  const CKW_Rect source_area_;
  const std::optional<ColorTable> index_colors_;

  RowBuffer source_row_;
  RowBuffer intermediate_;
  RowBuffer dest_row_;
  CKW_ResampleWeights across_;
  CKW_ResampleWeights down_;
  RowFilters filters_;
  int32_t current_line_ = 0;
  State state_ = State::kIdle;
};
