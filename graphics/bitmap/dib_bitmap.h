#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/bitmap/blend_type.h"
#include "graphics/bitmap/dib_source.h"
#include "graphics/bitmap/scale_flags.h"

// A source whose rows lie in one buffer, its own or the caller's. Operations on a bitmap that has
// no buffer yet fail or do nothing.
class CKW_DIBitmap : public CKW_DIBSource {
 public:
  CKW_DIBitmap() = default;

  // A new bitmap after Create, or null.
  static std::unique_ptr<CKW_DIBitmap> New(int32_t width, int32_t height,
                                           KW_BitmapFormatCode format,
                                           uint8_t* external_buffer = nullptr, int32_t pitch = 0);

  // Gives an empty bitmap its rows, uninitialised, and an opaque alpha plane if the format has one.
  // An external buffer must outlive the bitmap. A pitch of 0 pads rows to 32-bit words. Fails for
  // an unknown format, a pitch shorter than a row, and more than 1 GiB of rows.
  bool Create(int32_t width, int32_t height, KW_BitmapFormatCode format,
              uint8_t* external_buffer = nullptr, int32_t pitch = 0);

  uint8_t* GetPixelBuffer() const final { return buffer_; }
  const uint8_t* GetRowData(int32_t line) const final { return RowAt(line); }
  uint8_t* GetWritableRow(int32_t line) { return RowAt(line); }
  void ScaleRow(int32_t line, uint8_t* dest, int32_t dest_bpp, int32_t dest_width, bool mirror,
                int32_t clip_left, int32_t clip_width) const override;
  bool IsExternal() const { return buffer_ && own_buffer_.empty(); }

  // Fills every pixel with a KW_ArgbColor (masks take its alpha), or a KW_CmykColor for the CMYK
  // formats. The alpha plane is left alone.
  void Clear(uint32_t color);

  // Adds an opaque alpha plane unless there is one.
  bool CreateAlphaMask();
  // Fills the alpha plane from the `clip` area of an 8-bit source, which must have exactly this
  // bitmap's size. A null source makes it opaque.
  bool LoadAlphaMask(const CKW_DIBSource* mask_source, const CKW_Rect* clip = nullptr);

  // The operations from here on are in the library `pixels`.

  // Leaves the bitmap as it was on failure.
  bool ConvertInPlace(KW_BitmapFormatCode format, KW_IccTransform* transform = nullptr);

  // Replaces pixels by those of `source`, converted to this format; alpha planes take no part.
  // Nothing can be converted into a bitmap with a palette.
  bool CopyArea(int32_t dest_left, int32_t dest_top, int32_t width, int32_t height,
                const CKW_DIBSource& source, int32_t source_left, int32_t source_top,
                KW_IccTransform* transform = nullptr);
  // Both first convert the bitmap to a format that has the channel. A source of another size is
  // stretched to fit.
  bool CopyChannel(KW_ColorChannel dest_channel, const CKW_DIBSource& source,
                   KW_ColorChannel source_channel);
  bool FillChannel(KW_ColorChannel channel, uint8_t value);

  // Draws an image (not a mask) over this one. `rgb_byte_order` says that this bitmap stores red
  // first. False, with nothing drawn, for a combination of formats that cannot be composited.
  bool CompositeSource(int32_t dest_left, int32_t dest_top, int32_t width, int32_t height,
                       const CKW_DIBSource& source, int32_t source_left, int32_t source_top,
                       KW_BlendType blend_type = KW_BlendType::kNormal,
                       const CKW_ClipRegion* clip_region = nullptr, bool rgb_byte_order = false,
                       KW_IccTransform* transform = nullptr);
  // Paints `color` through a 1- or 8-bit mask. For a CMYK colour, `alpha_flag` is kCmykColorFlag
  // plus the alpha.
  bool CompositeColorMask(int32_t dest_left, int32_t dest_top, int32_t width, int32_t height,
                          const CKW_DIBSource& mask, uint32_t color, int32_t source_left,
                          int32_t source_top, KW_BlendType blend_type = KW_BlendType::kNormal,
                          const CKW_ClipRegion* clip_region = nullptr, bool rgb_byte_order = false,
                          int32_t alpha_flag = 0, KW_IccTransform* transform = nullptr);

 private:
  uint8_t* RowAt(int32_t line) const {
    return buffer_ ? buffer_ + ptrdiff_t{line} * pitch_ : nullptr;
  }
  void FillBytes(uint8_t value);
  void FillPixels(const PixelBytes& pixel);
  // Exchanges pixels, format, palette and alpha plane.
  void Swap(CKW_DIBitmap& other);

  uint8_t* buffer_ = nullptr;
  KW_Buffer<uint8_t> own_buffer_;  // Empty when the buffer is the caller's.
};
