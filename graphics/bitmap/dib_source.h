#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/geometry.h"
#include "core/object.h"
#include "core/owned_memory.h"
#include "graphics/bitmap/color.h"
#include "graphics/bitmap/pause_check.h"
#include "graphics/bitmap/pixel_format.h"

class CKW_ClipRegion;
class CKW_DIBitmap;
struct KW_IccTransform;

// A rectangle of pixels on its way from a source to a destination.
struct TransferArea {
  int32_t dest_left = 0;
  int32_t dest_top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t source_left = 0;
  int32_t source_top = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The colour of `index` in a 1- or 8-bit image without a palette: a ramp from black to white.
uint32_t DefaultPaletteColor(KW_BitmapFormatCode format, int32_t index);

// A read-only source of pixel rows, with an optional palette and alpha plane.
//
// An operation that makes a bitmap gives null for an empty area or when memory runs out; its `clip`
// selects a part of the result, null meaning all of it.
class CKW_DIBSource : public CKW_Object {
 public:
  CKW_DIBSource(const CKW_DIBSource&) = delete;
  CKW_DIBSource& operator=(const CKW_DIBSource&) = delete;
  virtual ~CKW_DIBSource();

  // All the rows, top-down; null for a source that makes them on demand.
  virtual uint8_t* GetPixelBuffer() const { return nullptr; }
  // One row, valid until the next call; null when it cannot be had.
  virtual const uint8_t* GetRowData(int32_t line) const = 0;
  // Gets ready to deliver `line`. True when `pause` interrupted that and the call must be repeated.
  virtual bool SeekRow(int32_t /*line*/, IKW_PauseCheck* /*pause*/) const { return false; }
  // Writes columns [clip_left, clip_left + clip_width) of the row scaled to `dest_width` by nearest
  // pixel. A bit becomes a byte of 0 or 255, and an 8-bit index the colour in its palette.
  virtual void ScaleRow(int32_t line, uint8_t* dest, int32_t dest_bpp, int32_t dest_width,
                        bool mirror, int32_t clip_left, int32_t clip_width) const = 0;
  // Lets a source that makes its rows on demand know the size at which they are wanted.
  virtual void HintSize(int32_t /*width*/, int32_t /*height*/) const {}

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetPitch() const { return pitch_; }
  KW_BitmapFormatCode GetFormat() const { return format_; }
  int32_t GetBpp() const { return BitsPerPixel(format_); }
  bool IsMask() const { return IsMaskFormat(format_); }
  bool HasAlpha() const { return IsAlphaFormat(format_); }
  bool IsCmyk() const { return IsCmykFormat(format_); }

  // The separate alpha plane (kMask8, same size), or null.
  const CKW_DIBitmap* GetAlphaMask() const { return alpha_mask_.get(); }
  CKW_DIBitmap* GetAlphaMask() { return alpha_mask_.get(); }

  // 2 or 256 entries, KW_CmykColor for the CMYK formats; empty for the default palette.
  std::span<const uint32_t> GetPalette() const { return palette_.span(); }
  bool HasPalette() const { return !palette_.empty(); }
  uint32_t PaletteColor(int32_t index) const;
  // The first entry equal to `color`, or -1. The default palette looks at the low byte only.
  int32_t PaletteIndexOf(uint32_t color) const;
  // Copies as many entries as the format has; the rest keep their default colour, and none restores
  // the default palette. Only indexed formats keep a palette. False when memory runs out.
  bool SetPalette(std::span<const uint32_t> entries);

  // The part of `area` that lies in the source, in this image and in the box of `clip_region`.
  TransferArea ClipTransferArea(const TransferArea& area, int32_t source_width,
                                int32_t source_height, const CKW_ClipRegion* clip_region) const;

  std::unique_ptr<CKW_DIBitmap> Clone(const CKW_Rect* clip = nullptr) const;
  // The fourth byte of each pixel as a kMask8 bitmap; null unless pixels have 32 bits.
  std::unique_ptr<CKW_DIBitmap> ExtractAlphaMask(const CKW_Rect* clip = nullptr) const;
  std::unique_ptr<CKW_DIBitmap> FlipClone(bool mirror_horizontally, bool flip_vertically) const;
  // Rows and columns exchanged, and the result then mirrored as asked.
  std::unique_ptr<CKW_DIBitmap> TransposedClone(bool mirror_horizontally, bool mirror_vertically,
                                                const CKW_Rect* clip = nullptr) const;

  // These two are in the library `pixels`.

  // Null also for a conversion that does not exist or lacks the transform it needs.
  std::unique_ptr<CKW_DIBitmap> ConvertedCopy(KW_BitmapFormatCode format,
                                              const CKW_Rect* clip = nullptr,
                                              KW_IccTransform* transform = nullptr) const;
  // A negative size mirrors that axis. `flags` are those of scale_flags.h.
  std::unique_ptr<CKW_DIBitmap> StretchedCopy(int32_t dest_width, int32_t dest_height,
                                              uint32_t flags = 0,
                                              const CKW_Rect* clip = nullptr) const;

 protected:
  CKW_DIBSource();

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t pitch_ = 0;
  KW_BitmapFormatCode format_ = KW_BitmapFormatCode::kInvalid;
  std::unique_ptr<CKW_DIBitmap> alpha_mask_;
  KW_Buffer<uint32_t> palette_;
};

// The rectangle (0, 0, width, height), cut down to `clip` when there is one.
CKW_Rect ClippedBounds(int32_t width, int32_t height, const CKW_Rect* clip);
