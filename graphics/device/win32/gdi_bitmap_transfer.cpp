// The three ways in which CGdiDeviceDriver hands pixels to GDI.
#include <cstdlib>

#include "graphics/bitmap/bitmap_view.h"
#include "graphics/convert/bitmap_info.h"
#include "graphics/device/blit_area.h"
#include "graphics/device/win32/gdi_device_driver.h"

namespace {

// Pixels that GDI can read. They are the source's own unless they had to be converted.
class GdiPixels {
 public:
  GdiPixels(const CKW_DIBSource& source, KW_IccTransform* transform) {
    if (source.IsCmyk() || transform) {
      converted_ = source.ConvertedCopy(KW_BitmapFormatCode::kRgb24, nullptr, transform);
      bitmap_ = converted_.get();
    } else {
      bitmap_ = view_.emplace(source).Get();
    }
    if (!bitmap_) return;
    const CKW_ByteString bytes = KW_BuildBitmapInfo(*bitmap_);
    KW_MemCopy(&info_, bytes.c_str(), bytes.GetLength());
    // Both may be left 0, but some metafile recorders then drop the pixels or the colours.
    info_.header.biClrUsed = bitmap_->GetBpp() <= 8 ? 1 << bitmap_->GetBpp() : 0;
    info_.header.biSizeImage = bitmap_->GetPitch() * bitmap_->GetHeight();
  }

  explicit operator bool() const { return info_.header.biSize != 0; }
  const void* bits() const { return bitmap_->GetPixelBuffer(); }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&info_); }

  // Declares that the first row is the lowest.
  void MarkBottomUp() { info_.header.biHeight = bitmap_->GetHeight(); }

  void SetMonochromeColors(KW_ArgbColor clear, KW_ArgbColor set) {
    info_.colors[0] = {BlueOf(clear), GreenOf(clear), RedOf(clear), 0};
    info_.colors[1] = {BlueOf(set), GreenOf(set), RedOf(set), 0};
  }

  void Stretch(HDC dc, const Placement& place, DWORD operation) const {
    // GDI takes the origin of a mirrored image as its first pixel, not as the edge before that.
    const auto origin = [](int64_t edge, int32_t size) {
      return SaturatingCast<int>(size < 0 ? edge - 1 : edge);
    };
    StretchDIBits(dc, origin(place.left, place.width), origin(place.top, place.height), place.width,
                  place.height, 0, 0, bitmap_->GetWidth(), bitmap_->GetHeight(), bits(), info(),
                  DIB_RGB_COLORS, operation);
  }

 private:
  std::unique_ptr<CKW_DIBitmap> converted_;
  std::optional<CKW_BitmapView> view_;
  const CKW_DIBitmap* bitmap_ = nullptr;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info_{};
};

// Large enlargements stay sharp unless filtering is asked for.
int StretchMode(const CKW_DIBSource& bitmap, const Placement& place, uint32_t flags) {
  const int64_t dest_pixels = std::abs(int64_t{place.width} * place.height);
  const int64_t source_pixels = int64_t{bitmap.GetWidth()} * bitmap.GetHeight();
  const bool filter = flags & (KW_ScaleBilinear | KW_ScaleBicubic);
  return filter || dest_pixels / 4 < source_pixels ? HALFTONE : COLORONCOLOR;
}

// Printer drivers are safest with a whole bottom-up bitmap.
bool DrawOnPrinter(HDC dc, const CKW_DIBSource& bitmap, const BlitArea& area,
                   KW_IccTransform* transform) {
  std::unique_ptr<CKW_DIBitmap> part = bitmap.Clone(&area.source);
  if (part) part = part->FlipClone(false, true);
  if (!part) return false;
  GdiPixels pixels(*part, transform);
  if (!pixels) return false;
  pixels.MarkBottomUp();
  pixels.Stretch(dc, Placement::Covering(area.dest), SRCCOPY);
  return true;
}

}  // namespace

bool CGdiDeviceDriver::DrawBitmapBits(const CKW_DIBSource& bitmap, const CKW_Rect& source,
                                      int32_t left, int32_t top, KW_IccTransform* transform) {
  const BlitArea area(bitmap, source, left, top);
  if (area.IsEmpty()) return true;
  if (device_.device_class == kPrinterDevice) return DrawOnPrinter(dc_, bitmap, area, transform);
  const GdiPixels pixels(bitmap, transform);
  if (!pixels) return false;
  // The source's y counts from the bottom even though the rows run top-down.
  SetDIBitsToDevice(dc_, area.dest.left, area.dest.top, area.dest.Width(), area.dest.Height(),
                    area.source.left, bitmap.GetHeight() - area.source.bottom, 0,
                    bitmap.GetHeight(), pixels.bits(), pixels.info(), DIB_RGB_COLORS);
  return true;
}

bool CGdiDeviceDriver::StretchBitmapBits(const CKW_DIBSource& bitmap, const Placement& place,
                                         uint32_t flags, KW_IccTransform* transform) {
  const GdiPixels pixels(bitmap, transform);
  if (!pixels) return false;
  SetStretchBltMode(dc_, StretchMode(bitmap, place, flags));
  pixels.Stretch(dc_, place, SRCCOPY);
  return true;
}

bool CGdiDeviceDriver::StretchMaskBits(const CKW_DIBSource& mask, const Placement& place,
                                       uint32_t color, const ColorOptions& options) {
  GdiPixels pixels(mask, nullptr);
  if (!pixels) return false;
  if (device_.bits_per_pixel != 1) SetStretchBltMode(dc_, HALFTONE);
  // The first pass blackens what the mask covers, and the second puts the colour there.
  pixels.SetMonochromeColors(kOpaqueWhite, kOpaqueBlack);
  pixels.Stretch(dc_, place, SRCAND);
  if (const KW_ArgbColor argb = options.ResolveFill(color); (argb | kOpaqueBlack) != kOpaqueBlack) {
    pixels.SetMonochromeColors(kOpaqueBlack, argb);
    pixels.Stretch(dc_, place, SRCPAINT);
  }
  return true;
}
