#pragma once

#include "graphics/device/win32/gdi_device_driver.h"

// For screens and memory device contexts. Masks and bitmaps with alpha are composited onto pixels
// that are read back. Bitmaps are always drawn with the normal blend.
class CGdiDisplayDriver final : public CGdiDeviceDriver {
 public:
  explicit CGdiDisplayDriver(HDC dc);

  bool ReadPixels(CKW_DIBitmap& bitmap, int32_t left, int32_t top,
                  KW_IccTransform* transform) override;
  bool BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color, const CKW_Rect& source, int32_t left,
                  int32_t top, KW_BlendType blend, const ColorOptions& options) override;
  bool StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                     const CKW_Rect* clip, uint32_t flags, const ColorOptions& options,
                     KW_BlendType blend) override;
  bool StartTransformedBitmap(const CKW_DIBSource&, int32_t, uint32_t, const CKW_AffineMatrix&,
                              uint32_t, void*&, const ColorOptions&, KW_BlendType) override {
    return false;
  }

 private:
  // For an RGB bitmap of 24 or 32 bits with the default pitch.
  bool ReadDirectly(CKW_DIBitmap& bitmap, int32_t left, int32_t top);

  // Scales in software, and only the part that can be seen.
  bool StretchViaBitmap(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                        const CKW_Rect* clip, uint32_t flags, const ColorOptions& options);
};
