/*
 * Gives a bitmap its rows and does the basic work on them: filling, scaling single rows and
 * loading the alpha plane. Create has to come first. Rows are reached through buffer_, which
 * points into own_buffer_ or at the caller's memory. The alpha plane is a second CKW_DIBitmap of
 * the same size in format kMask8, so creating one bitmap can create another.
 */
#include "graphics/bitmap/dib_bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// One GiB; with the spare bytes added, the size still fits in an int32_t.
constexpr int32_t kMaxBufferBytes = 0x40000000;
// Lets code that loads whole words read the last pixel of the last row.
constexpr int32_t kSpareBytes = 4;
// Running out of memory for a buffer this large is the caller's to handle, and is not reported.
constexpr int32_t kQuietAllocationBytes = 12'000'000;

}  // namespace

std::unique_ptr<CKW_DIBitmap> CKW_DIBitmap::New(int32_t width, int32_t height,
                                                KW_BitmapFormatCode format,
                                                uint8_t* external_buffer, int32_t pitch) {
  auto bitmap = std::make_unique<CKW_DIBitmap>();
  if (!bitmap || !bitmap->Create(width, height, format, external_buffer, pitch)) return nullptr;
  return bitmap;
}

bool CKW_DIBitmap::Create(int32_t width, int32_t height, KW_BitmapFormatCode format,
                          uint8_t* external_buffer, int32_t pitch) {
  if (buffer_ || !IsKnownFormat(format)) return false;
  const int32_t bpp = BitsPerPixel(format);
  // The limits are tested by division because the products could overflow. Zero widths are turned
  // away first, and below, a pitch shorter than a row, so neither division is by zero. A pitch of
  // 4096 allows 262144 rows.
  if (width <= 0 || height <= 0 || pitch < 0 || kMaxRowBits / width < bpp) return false;
  if (pitch == 0) pitch = DefaultPitch(width, bpp);
  if (static_cast<size_t>(pitch) < RowBytes(width, bpp) || kMaxBufferBytes / pitch < height) {
    return false;
  }

  // Everything is built in a temporary and swapped in at the end, so a failed call leaves this
  // bitmap empty and ready for another try.
  CKW_DIBitmap created;
  if (!external_buffer) {
    const int32_t size = height * pitch + kSpareBytes;
    const uint32_t flags = size >= kQuietAllocationBytes ? kAllocMayFail : 0;
    if (!created.own_buffer_.AllocateUninitialized(size, flags)) return false;
  }
  created.buffer_ = external_buffer ? external_buffer : created.own_buffer_.data();
  created.width_ = width;
  created.height_ = height;
  created.pitch_ = pitch;
  created.format_ = format;
  // The caller's pixels are usable even without their plane.
  if (HasAlphaPlane(format) && !created.CreateAlphaMask() && !external_buffer) return false;
  Swap(created);
  return true;
}

// A new member must be added here, or Create would lose it with the temporary. buffer_ may point
// into own_buffer_, so the two have to move together.
void CKW_DIBitmap::Swap(CKW_DIBitmap& other) {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(pitch_, other.pitch_);
  std::swap(format_, other.format_);
  std::swap(alpha_mask_, other.alpha_mask_);
  std::swap(palette_, other.palette_);
  std::swap(buffer_, other.buffer_);
  std::swap(own_buffer_, other.own_buffer_);
}

// The output depth follows from the source: one byte for a 1-bit pixel, 3 or 4 for a palette
// colour, otherwise the pixel's own bytes. The caller must have room for clip_width of these.
void CKW_DIBitmap::ScaleRow(int32_t line, uint8_t* dest, int32_t /*dest_bpp*/, int32_t dest_width,
                            bool mirror, int32_t clip_left, int32_t clip_width) const {
  const uint8_t* row = GetRowData(line);
  if (!row || dest_width <= 0) return;
  const auto for_each_column = [&](auto write_pixel) {
    for (int32_t i = 0; i < clip_width; ++i) {
      // Takes the nearest column at or before the exact position. From 100 pixels to 40, column 10
      // reads 10 * 100 / 40 = 25, or 74 when mirrored. The product can exceed 32 bits.
      const auto x = static_cast<int32_t>((int64_t{clip_left} + i) * width_ / dest_width);
      write_pixel(mirror ? width_ - 1 - x : x);
    }
  };

  if (GetBpp() == 1) {
    for_each_column([&](int32_t x) { *dest++ = GetBit(row, x) ? 0xFF : 0; });
  } else if (HasPalette()) {
    const bool cmyk = IsCmyk();
    for_each_column([&](int32_t x) {
      dest = std::copy_n(ToPixelBytes(palette_[row[x]], cmyk).data(), cmyk ? 4 : 3, dest);
    });
  } else {
    const int32_t bytes = BytesPerPixel(format_);
    for_each_column([&](int32_t x) { dest = std::copy_n(row + x * bytes, bytes, dest); });
  }
}

void CKW_DIBitmap::Clear(uint32_t color) {
  if (!buffer_) return;
  if (GetBpp() <= 8) {
    const int32_t value = IsMask() ? AlphaOf(color) : PaletteIndexOf(color);
    // One byte holds eight 1-bit pixels, so a set pixel needs 0xFF and not 1.
    FillBytes(static_cast<uint8_t>(GetBpp() == 1 && value != 0 ? 0xFF : value));
  } else if (GetBpp() == 24 && RedOf(color) == GreenOf(color) && RedOf(color) == BlueOf(color)) {
    // In a 24-bit grey the three bytes are equal, so 0xFF808080 is a plain fill with 0x80.
    FillBytes(RedOf(color));
  } else {
    FillPixels(ToPixelBytes(color, IsCmyk()));
  }
}

void CKW_DIBitmap::FillBytes(uint8_t value) {
  std::memset(buffer_, value, static_cast<size_t>(pitch_) * height_);
}

void CKW_DIBitmap::FillPixels(const PixelBytes& pixel) {
  const int32_t bytes = BytesPerPixel(format_);
  // The first row is built pixel by pixel and then serves as the pattern for the others. Row
  // padding is not written.
  for (int32_t x = 0; x < width_; ++x) std::memcpy(buffer_ + x * bytes, pixel.data(), bytes);
  for (int32_t y = 1; y < height_; ++y) std::memcpy(RowAt(y), buffer_, RowBytes(width_, GetBpp()));
}

bool CKW_DIBitmap::CreateAlphaMask() {
  if (alpha_mask_) return true;
  alpha_mask_ = New(width_, height_, KW_BitmapFormatCode::kMask8);
  if (!alpha_mask_) return false;
  alpha_mask_->FillBytes(0xFF);
  return true;
}

bool CKW_DIBitmap::LoadAlphaMask(const CKW_DIBSource* mask_source, const CKW_Rect* clip) {
  // The plane is made before the source is checked, so a call that fails can still leave a new
  // opaque plane.
  if (!HasAlphaPlane(format_) || !CreateAlphaMask()) return false;
  if (!mask_source) {
    alpha_mask_->FillBytes(0xFF);
    return true;
  }
  const CKW_Rect area = ClippedBounds(mask_source->GetWidth(), mask_source->GetHeight(), clip);
  if (mask_source->GetBpp() != 8 || area.Width() != width_ || area.Height() != height_) {
    return false;
  }
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* row = mask_source->GetRowData(area.top + y);
    if (!row) return false;
    // The source may be this very plane, and memcpy does not allow overlap. If a later row is
    // missing, the rows already copied stay.
    std::memmove(alpha_mask_->RowAt(y), row + area.left, width_);
  }
  return true;
}
