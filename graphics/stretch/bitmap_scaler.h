#pragma once

#include <cstdint>
#include <memory>

#include "core/owned_memory.h"
#include "graphics/bitmap/dib_source.h"
#include "graphics/bitmap/scale_flags.h"
#include "graphics/bitmap/scanline_composer.h"
#include "graphics/stretch/resample_engine.h"

// The format in which a source comes out: bits become bytes, and 8-bit indexes their colours.
KW_BitmapFormatCode KW_ScaledFormatFor(const CKW_DIBSource& source);

// Scales one source into a composer, large sources in slices that can be paused.
class CKW_BitmapScaler {
 public:
  // A negative size mirrors that axis. The composer receives `clip`, a part of (0, 0, |width|,
  // |height|); it and the source must outlive the scaler. True when Continue must follow.
  bool Start(IKW_ScanlineComposer& composer, const CKW_DIBSource& source, int32_t dest_width,
             int32_t dest_height, const CKW_Rect& clip, uint32_t flags);
  // True when paused, to be called again. Without a pause check it runs to the end.
  bool Continue(IKW_PauseCheck* pause);
  // Whether every row has gone to the composer; if not once the work has ended, it failed.
  bool IsDone() const;

 private:
  bool BeginImage();
  bool StartFiltered(uint32_t flags);
  bool ContinueFiltered(IKW_PauseCheck* pause);
  bool StartQuick();
  bool ContinueQuick(IKW_PauseCheck* pause);

  IKW_ScanlineComposer* composer_ = nullptr;
  const CKW_DIBSource* source_ = nullptr;
  int32_t dest_width_ = 0;
  int32_t dest_height_ = 0;
  CKW_Rect clip_;
  KW_BitmapFormatCode dest_format_ = KW_BitmapFormatCode::kInvalid;

  std::unique_ptr<CKW_ResampleEngine> engine_;

  // The quick path.
  KW_Buffer<uint8_t> row_;
  KW_Buffer<uint8_t> alpha_row_;
  int32_t rows_done_ = 0;
};
