#pragma once

#include "graphics/device/win32/gdi_device_driver.h"

// For printers that take no PostScript, plotters and metafiles. It cannot read the page, so it
// refuses every bitmap that is not wholly opaque or a 1-bit mask in an opaque colour.
class CGdiPrinterDriver final : public CGdiDeviceDriver {
 public:
  explicit CGdiPrinterDriver(HDC dc) : CGdiDeviceDriver(dc, kPrinterDevice) {}

  bool BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color, const CKW_Rect& source, int32_t left,
                  int32_t top, KW_BlendType blend, const ColorOptions& options) override;
  bool StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                     const CKW_Rect* clip, uint32_t flags, const ColorOptions& options,
                     KW_BlendType blend) override;
  // Takes any bitmap that stays upright or turns by a quarter, and 1-bit ones under any matrix.
  bool StartTransformedBitmap(const CKW_DIBSource& bitmap, int32_t alpha, uint32_t color,
                              const CKW_AffineMatrix& matrix, uint32_t flags, void*& handle,
                              const ColorOptions& options, KW_BlendType blend) override;

 private:
  bool Stretch(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place, uint32_t flags,
               const ColorOptions& options);
  bool DrawSlanted(const CKW_DIBSource& bitmap, uint32_t color, const CKW_AffineMatrix& matrix,
                   const CKW_Rect& bounds, const ColorOptions& options);
};
