#pragma once

#include <cstdint>
#include <span>

#include "core/object.h"
#include "graphics/bitmap/pixel_format.h"

// Receives an image row by row: BeginImage once, then PutRow for each row, in any order.
class IKW_ScanlineComposer : public CKW_Object {
 public:
  // `alpha_scanline` is the row of the alpha plane, null when the image has none.
  virtual void PutRow(int32_t line, const uint8_t* scanline, const uint8_t* alpha_scanline) = 0;
  // An empty palette is the default one. False refuses the image.
  virtual bool BeginImage(int32_t width, int32_t height, KW_BitmapFormatCode format,
                          std::span<const uint32_t> palette) = 0;

 protected:
  ~IKW_ScanlineComposer() = default;
};
