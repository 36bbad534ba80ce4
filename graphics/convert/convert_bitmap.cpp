// The bitmap operations that change the format of whole images or of an area.

#include <cstddef>
#include <cstring>

#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/convert/channel_plane.h"
#include "graphics/convert/convert_pixels.h"

namespace {

using enum KW_BitmapFormatCode;

// Sets what converting the colours leaves out: the alpha, and the unused byte of 32-bit RGB.
bool TransferAlpha(CKW_DIBitmap& dest, const CKW_DIBSource& source) {
  // The two planes may be of different kinds, such as a separate mask and the fourth byte of each
  // pixel; CopyPlane handles the steps.
  if (dest.HasAlpha() && CarriesAlpha(source)) {
    return CopyPlane(AlphaPlaneOf(dest), AlphaPlaneOf(source));
  }
  // CMYK is left out because its fourth byte is a colour channel, which must not be overwritten.
  if (dest.GetBpp() == 32 && !dest.IsCmyk()) FillPlane({dest, kArgbAlphaOffset}, 0xFF);
  return true;
}

// Returns a bitmap only when pixels, palette and alpha have all succeeded, so callers never see a
// half-converted one.
std::unique_ptr<CKW_DIBitmap> ConvertWhole(const CKW_DIBSource& source, KW_BitmapFormatCode format,
                                           KW_IccTransform* transform) {
  auto result = CKW_DIBitmap::New(source.GetWidth(), source.GetHeight(), format);
  std::optional<Palette> palette;
  if (!result ||
      !KW_ConvertPixels(format, result->GetPixelBuffer(), result->GetPitch(), source.GetWidth(),
                        source.GetHeight(), source, 0, 0, palette, transform) ||
      (palette && !result->SetPalette(*palette)) || !TransferAlpha(*result, source)) {
    return nullptr;
  }
  return result;
}

bool CopySameFormat(CKW_DIBitmap& dest, const CKW_DIBSource& source, const TransferArea& area) {
  const int step = BytesPerPixel(dest.GetFormat());
  for (int32_t y = 0; y < area.height; ++y) {
    const uint8_t* from = source.GetRowData(area.source_top + y);
    if (!from) return false;
    uint8_t* to = dest.GetWritableRow(area.dest_top + y);
    // Source and destination may start at different bits of a byte, so pixels move one by one:
    // with source_left 0 and dest_left 3, bit 0 goes to bit 3.
    if (dest.GetBpp() == 1) {
      for (int32_t x = 0; x < area.width; ++x) {
        SetBit(to, area.dest_left + x, GetBit(from, area.source_left + x));
      }
    } else {
      std::memmove(to + area.dest_left * step, from + area.source_left * step,
                   RowBytes(area.width, dest.GetBpp()));
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::ConvertedCopy(KW_BitmapFormatCode format,
                                                           const CKW_Rect* clip,
                                                           KW_IccTransform* transform) const {
  // A clipped copy is cut out first and converted afterwards, so only the pixels kept are
  // converted. When the format stays and there is no transform, ConvertInPlace returns at once and
  // the result is a plain clone.
  if (clip || (format == format_ && !transform)) {
    auto copy = Clone(clip);
    if (!copy || !copy->ConvertInPlace(format, transform)) return nullptr;
    return copy;
  }
  // The format promises alpha but its bytes are missing, so there is nothing to carry over.
  if (HasAlpha() && !CarriesAlpha(*this)) return nullptr;
  return ConvertWhole(*this, format, transform);
}

bool CKW_DIBitmap::ConvertInPlace(KW_BitmapFormatCode format, KW_IccTransform* transform) {
  if (!buffer_) return false;
  if (format == format_ && !transform) return true;
  // Without a palette the bytes are gray levels already, just as a mask stores them, so a new
  // label is enough.
  if (format_ == kIndexed8 && format == kMask8 && !HasPalette()) {
    format_ = format;
    return true;
  }
  // Both formats place the colours alike. The fourth byte held nothing meaningful until now, so it
  // must be made opaque. A transform changes the colours too and takes the long way below.
  if (format_ == kRgb32 && format == kArgb32 && !transform) {
    format_ = format;
    FillPlane({*this, kArgbAlphaOffset}, 0xFF);
    return true;
  }
  // The new image is complete before this one is touched, so a failure leaves this bitmap as it
  // was.
  const auto converted = ConvertWhole(*this, format, transform);
  if (!converted) return false;
  Swap(*converted);
  return true;
}

bool CKW_DIBitmap::CopyArea(int32_t dest_left, int32_t dest_top, int32_t width, int32_t height,
                            const CKW_DIBSource& source, int32_t source_left, int32_t source_top,
                            KW_IccTransform* transform) {
  if (!buffer_) return false;
  const TransferArea area =
      ClipTransferArea({dest_left, dest_top, width, height, source_left, source_top},
                       source.GetWidth(), source.GetHeight(), nullptr);
  // An area that is clipped away entirely counts as success.
  if (area.IsEmpty()) return true;
  if (source.GetFormat() == format_ && !transform) return CopySameFormat(*this, source, area);
  // New colours are not matched to an existing palette, so beyond the plain copy above a bitmap
  // with a palette cannot receive pixels.
  if (HasPalette()) return false;

  uint8_t* dest = RowAt(area.dest_top) + area.dest_left * BytesPerPixel(format_);
  std::optional<Palette> no_palette;
  // An 8-bit destination asks for kMask8 to get gray levels. An indexed target could bring a
  // palette of its own, which would not suit the pixels outside the area.
  return KW_ConvertPixels(GetBpp() == 8 ? kMask8 : format_, dest, pitch_, area.width, area.height,
                          source, area.source_left, area.source_top, no_palette, transform);
}
