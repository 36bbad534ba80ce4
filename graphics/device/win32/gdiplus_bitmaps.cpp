/*
 * Draws a bitmap, or a part of one, through GDI+ by wrapping its pixels in a temporary GDI+ image.
 * KW_GdipStretchBitmap makes a surface for the device context, chooses the interpolation and
 * passes the whole bitmap to KW_GdipDrawBitmap. That function copies the part if GDI+ could not
 * address its pixels as they lie, and DrawInPlace then does the drawing. A format without a GDI+
 * counterpart ends in false.
 */
#include "graphics/device/win32/gdiplus_bitmaps.h"

#include <cstdlib>
#include <optional>

#include "graphics/bitmap/bitmap_view.h"
#include "graphics/device/blit_area.h"

namespace {

using Format = KW_BitmapFormatCode;

std::optional<Gdiplus::PixelFormat> GdiplusFormat(Format format) {
  constexpr std::pair<Format, Gdiplus::PixelFormat> kFormats[] = {
      {Format::kIndexed1, PixelFormat1bppIndexed}, {Format::kIndexed8, PixelFormat8bppIndexed},
      {Format::kRgb24, PixelFormat24bppRGB},       {Format::kRgb32, PixelFormat32bppRGB},
      {Format::kArgb32, PixelFormat32bppARGB},
  };
  for (const auto& [ours, theirs] : kFormats) {
    if (ours == format) return theirs;
  }
  // DrawInPlace takes this as a refusal; formats absent from the table are not converted here.
  return std::nullopt;
}

void SetPalette(const CKW_GdiplusExtension& api, Gdiplus::GpImage* image,
                const CKW_DIBSource& bitmap) {
  // Gdiplus::ColorPalette, with room for its entries.
  struct {
    UINT flags;
    // 2 entries for a 1-bit bitmap and 256 for an 8-bit one, so the array is large enough for both
    // indexed formats in the table above.
    UINT count;
    Gdiplus::ARGB entries[256];
  } palette{0, 1u << bitmap.GetBpp(), {}};
  for (UINT index = 0; index < palette.count; ++index) {
    // An indexed bitmap is opaque, whatever the top bytes of its palette hold.
    palette.entries[index] = bitmap.PaletteColor(index) | kOpaqueBlack;
  }
  api.GdipSetImagePalette(image, reinterpret_cast<Gdiplus::ColorPalette*>(&palette));
}

// Where GDI+ is to end a side; a mirrored one needs a pixel more to reach its last pixel.
INT FarEdge(int64_t start, int32_t size) {
  // From 10 with size 100 the side ends at 110; from 110 with size -100 it ends at 9, not 10. The
  // 64-bit start keeps the sum from overflowing before it is saturated.
  return SaturatingCast<INT>(start + size - (size < 0 ? 1 : 0));
}

bool DrawInPlace(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                 const CKW_DIBSource& bitmap, const CKW_Rect& source, const Placement& place) {
  const std::optional<Gdiplus::PixelFormat> format = GdiplusFormat(bitmap.GetFormat());
  if (!format) return false;
  // GDI+ does not copy the pixels it is given, so the view must outlive the image. Being declared
  // first, it is destroyed last.
  const CKW_BitmapView view(bitmap);
  if (!view.Get()) return false;
  // The offset is in whole bytes, so a 1-bit source must start at a multiple of 8;
  // KW_GdipDrawBitmap sees to that.
  uint8_t* const first_pixel =
      view.Get()->GetWritableRow(source.top) + RowBytes(source.left, bitmap.GetBpp());
  Gdiplus::GpBitmap* created = nullptr;
  // Width and height are those of the part, but the pitch is that of the whole bitmap, so each
  // step still leads to the next full row.
  api.GdipCreateBitmapFromScan0(source.Width(), source.Height(), view.Get()->GetPitch(), *format,
                                first_pixel, &created);
  const GdiplusPtr<Gdiplus::GpImage> image(created, api.GdipDisposeImage);
  // The status is not needed: `created` stays null if the call fails.
  if (!image) return false;
  if (IsIndexedFormat(bitmap.GetFormat())) SetPalette(api, image.get(), bitmap);
  // Top left, top right and bottom left; GDI+ infers the fourth corner. A mirrored placement needs
  // no flag, since its far corners simply lie on the other side.
  const Gdiplus::Point corners[] = {{place.left, place.top},
                                    {FarEdge(place.left, place.width), place.top},
                                    {place.left, FarEdge(place.top, place.height)}};
  return api.GdipDrawImagePointsI(graphics, image.get(), corners, std::size(corners)) ==
         Gdiplus::Ok;
}

}  // namespace

bool KW_GdipStretchBitmap(const CKW_GdiplusExtension& api, HDC dc, const CKW_DIBSource& bitmap,
                          const Placement& place) {
  const auto graphics = CreateGdiplusGraphics(api, dc);
  if (!graphics) return false;
  // Both sides must at least double: a width of 100 drawn at 200 qualifies, at 199 it does not,
  // because 199 / 2 is 99. The absolute values let mirrored placements count alike.
  const bool at_least_doubled = bitmap.GetWidth() <= std::abs(place.width / 2) &&
                                bitmap.GetHeight() <= std::abs(place.height / 2);
  api.GdipSetInterpolationMode(graphics.get(), at_least_doubled
                                                   ? Gdiplus::InterpolationModeBilinear
                                                   : Gdiplus::InterpolationModeHighQuality);
  return KW_GdipDrawBitmap(api, graphics.get(), bitmap, BoundsOf(bitmap), place);
}

bool KW_GdipDrawBitmap(const CKW_GdiplusExtension& api, Gdiplus::GpGraphics* graphics,
                       const CKW_DIBSource& bitmap, const CKW_Rect& source,
                       const Placement& place) {
  // GDI+ knows no separate alpha plane, and no row that starts in the middle of a byte.
  const bool has_plane = HasAlphaPlane(bitmap.GetFormat()) && !bitmap.IsCmyk();
  // A part starting at pixel 13 would begin at the sixth bit of the second byte.
  const bool starts_mid_byte = bitmap.GetBpp() == 1 && source.left % 8 != 0;
  if (!has_plane && !starts_mid_byte) return DrawInPlace(api, graphics, bitmap, source, place);
  // Either copy holds just the wanted part and starts on a byte boundary, so it is drawn from its
  // own bounds. CMYK with an alpha plane is not converted and is refused by DrawInPlace.
  const auto copy =
      has_plane ? bitmap.ConvertedCopy(Format::kArgb32, &source) : bitmap.Clone(&source);
  return copy && DrawInPlace(api, graphics, *copy, BoundsOf(*copy), place);
}
