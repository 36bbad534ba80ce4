/*
 * Draws bitmaps on a screen or memory device context and reads pixels back from it. Opaque bitmaps
 * go straight to GDI. Masks and bitmaps with alpha take a round trip: the visible part of the
 * device is read into a backdrop, the bitmap is composited onto it in software, and the result is
 * drawn as an opaque bitmap. Stretching uses GDI or GDI+ for plain cases, and otherwise scales the
 * visible part in software and hands it to BlitBitmap.
 */
#include "graphics/device/win32/gdi_display_driver.h"

#include "graphics/device/blit_area.h"
#include "graphics/device/win32/gdiplus_bitmaps.h"
#include "graphics/win32/platform_data.h"
#include "platform/unique_handle.h"

namespace {

// GDI would build the whole of a larger stretch before clipping it.
constexpr int32_t kMaxGdiStretch = 10000;

// Sizes are signed because a mirrored placement has a negative width or height: -12000 is as huge
// as 12000, while 10000 itself still passes.
bool IsHuge(int32_t size) { return size < -kMaxGdiStretch || size > kMaxGdiStretch; }

// The selection and the memory context end with this function, before the caller uses the copy.
// That order matters, since GetDIBits requires a bitmap that is not selected into a device
// context.
platform::UniqueBitmap Capture(HDC dc, int32_t left, int32_t top, int32_t width, int32_t height) {
  // Made to match `dc`, not the new memory context, which starts out with a monochrome bitmap and
  // would yield a monochrome copy.
  platform::UniqueBitmap copy(CreateCompatibleBitmap(dc, width, height));
  const platform::UniqueDc memory(CreateCompatibleDC(dc));
  if (!copy || !memory) return {};
  const platform::ScopedSelection selection(memory.get(), copy.get());
  BitBlt(memory.get(), 0, 0, width, height, dc, left, top, SRCCOPY);
  return copy;
}

}  // namespace

CGdiDisplayDriver::CGdiDisplayDriver(HDC dc) : CGdiDeviceDriver(dc, kDisplayDevice) {
  device_.render_caps |= kCapReadPixels;
  if (AvailableGdiplus()) device_.render_caps |= kCapAlphaPaths | kCapAlphaBitmaps;
}

bool CGdiDisplayDriver::ReadDirectly(CKW_DIBitmap& bitmap, int32_t left, int32_t top) {
  const int32_t height = bitmap.GetHeight();
  const platform::UniqueBitmap copy = Capture(dc_, left, top, bitmap.GetWidth(), height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.GetWidth();
  // A negative height asks for top-down rows, so the buffer's first row receives the top of the
  // area.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitmap.GetBpp());
  // GetDIBits returns the number of rows it copied, so a partial read counts as a failure too.
  return copy && GetDIBits(dc_, copy.get(), 0, height, bitmap.GetPixelBuffer(), &info,
                           DIB_RGB_COLORS) == height;
}

bool CGdiDisplayDriver::ReadPixels(CKW_DIBitmap& bitmap, int32_t left, int32_t top,
                                   KW_IccTransform* transform) {
  const int32_t width = bitmap.GetWidth();
  const int32_t height = bitmap.GetHeight();
  // Without a colour module the transform is dropped, which also opens the direct path below.
  if (!CurrentIccModule()) transform = nullptr;
  // GetDIBits pads each row to four bytes and cannot be told another pitch: 5 pixels of 24 bits
  // take 16 bytes, not 15. Bitmaps that differ in pitch or format, or need a transform, are read
  // as 24-bit RGB first and converted by CopyArea.
  if (bitmap.GetBpp() > 8 && !bitmap.IsCmyk() && !transform &&
      bitmap.GetPitch() == DefaultPitch(width, bitmap.GetBpp())) {
    if (!ReadDirectly(bitmap, left, top)) return false;
  } else {
    const auto rgb = CKW_DIBitmap::New(width, height, KW_BitmapFormatCode::kRgb24);
    if (!rgb || !ReadDirectly(*rgb, left, top) ||
        !bitmap.CopyArea(0, 0, width, height, *rgb, 0, 0, transform)) {
      return false;
    }
  }
  // GDI supplies no alpha, so the channel is filled afterwards; what was on the device counts as
  // opaque.
  return !bitmap.HasAlpha() || bitmap.FillChannel(KW_ColorChannel::kAlpha, kOpaque);
}

bool CGdiDisplayDriver::BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                   const CKW_Rect& source, int32_t left, int32_t top, KW_BlendType,
                                   const ColorOptions& options) {
  if (!bitmap.IsMask() && !bitmap.HasAlpha()) {
    return DrawBitmapBits(bitmap, source, left, top, options.transform);
  }
  BlitArea area(bitmap, source, left, top);
  // Limits the read-back and the compositing to what can be seen. If the clip bounds cannot be
  // had, the whole area is used.
  if (CKW_Rect visible; GetClipBounds(visible)) area.ClipTo(visible);
  // Nothing to draw is a success, not a failure.
  if (area.IsEmpty()) return true;

  const int32_t width = area.dest.Width();
  const int32_t height = area.dest.Height();
  const auto backdrop = CKW_DIBitmap::New(width, height, KW_BitmapFormatCode::kRgb32);
  if (!backdrop || !ReadDirectly(*backdrop, area.dest.left, area.dest.top)) return false;
  constexpr KW_BlendType kNormal = KW_BlendType::kNormal;
  const bool composited =
      bitmap.IsMask()
          ? backdrop->CompositeColorMask(0, 0, width, height, bitmap, color, area.source.left,
                                         area.source.top, kNormal, nullptr, false,
                                         options.alpha_flag, options.transform)
          : backdrop->CompositeSource(0, 0, width, height, bitmap, area.source.left,
                                      area.source.top, kNormal, nullptr, false, options.transform);
  // The transform was applied while compositing, so passing it again here would convert the
  // colours twice.
  return composited &&
         DrawBitmapBits(*backdrop, BoundsOf(*backdrop), area.dest.left, area.dest.top, nullptr);
}

bool CGdiDisplayDriver::StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                      const Placement& place, const CKW_Rect* clip, uint32_t flags,
                                      const ColorOptions& options, KW_BlendType) {
  if (flags == 0 && !IsHuge(place.width) && !IsHuge(place.height) && !bitmap.IsMask()) {
    if (!bitmap.HasAlpha()) return StretchBitmapBits(bitmap, place, 0, options.transform);
    const CKW_GdiplusExtension* const gdiplus = AvailableGdiplus();
    // The GDI+ route takes no colour transform and refuses CMYK, so both are left to the software
    // route.
    if (gdiplus && !options.transform && !bitmap.IsCmyk()) {
      return KW_GdipStretchBitmap(*gdiplus, dc_, bitmap, place);
    }
  }
  return StretchViaBitmap(bitmap, color, place, clip, flags, options);
}

bool CGdiDisplayDriver::StretchViaBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                         const Placement& place, const CKW_Rect* clip,
                                         uint32_t flags, const ColorOptions& options) {
  CKW_Rect visible = place.Bounds();
  if (clip) visible.Intersect(*clip);
  if (CKW_Rect device_clip; GetClipBounds(device_clip)) visible.Intersect(device_clip);
  if (visible.IsEmpty()) return true;
  // The visible part counted from the corner of the placement: if the placement starts at x = 100
  // and the visible part at 150, this starts at 50.
  const CKW_Rect part = RelativeTo(visible, place.Bounds());
  const auto stretched = bitmap.StretchedCopy(place.width, place.height, flags, &part);
  // The copy holds just the visible part, so it is placed at the corner of `visible`, not at that
  // of the placement.
  return stretched && BlitBitmap(*stretched, color, BoundsOf(*stretched), visible.left, visible.top,
                                 KW_BlendType::kNormal, options);
}
