#pragma once

#include <cstdint>

#include "core/text_buffer.h"
#include "graphics/bitmap/dib_source.h"

class CCodec_ModuleManager;

struct PSImageSettings {
  CCodec_ModuleManager* codecs = nullptr;  // Without them the data goes out uncompressed.
  int32_t level = 0;
  bool allow_lossy = false;
  KW_IccTransform* transform = nullptr;
  bool transform_gives_cmyk = false;
};

// Appends an image operator that fills the unit square, followed by its data under the best filter
// at hand. The bitmap is a 1-bit mask or has no alpha. False if it cannot be converted or read.
bool WritePSImage(CKW_ByteTextBuffer& text, const CKW_DIBSource& bitmap,
                  const PSImageSettings& settings);
