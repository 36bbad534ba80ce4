/*
 * Counts the frames of a TIFF, selects one and decodes it. ReadFrameInfo makes a directory
 * current, builds the colour transform for its inks and reports its size and samples. Decode takes
 * no frame number: it reads whichever directory is current with the transform kept in
 * cmyk_transform_, so ReadFrameInfo must succeed for a frame first.
 */
#include <cstring>
#include <utility>

#include "codec/dib_attribute.h"
#include "codec/tiff/tiff_context.h"
#include "codec/tiff/tiff_pixels.h"
#include "core/checked_math.h"

namespace {

constexpr int32_t kInks = 4;

// 0 for a tag that the frame does not have.
template <class Value>
Value GetField(TIFF* tiff, uint32_t tag) {
  // `Value` must be the exact type that libtiff stores for the tag, because the variadic call
  // writes through the pointer unchecked.
  Value value{};
  TIFFGetField(tiff, tag, &value);
  return value;
}

template <class Value>
Value GetFieldOrDefault(TIFF* tiff, uint32_t tag) {
  Value value{};
  TIFFGetFieldDefaulted(tiff, tag, &value);
  return value;
}

template <class Number>
bool CopyNumber(TIFF* tiff, KW_ExifTag tag, CKW_DIBExif& exif) {
  // A zero counts as a missing tag and is skipped with success, so false means only that SetTag
  // failed.
  const auto value = GetField<Number>(tiff, static_cast<uint32_t>(tag));
  return value == 0 || exif.SetTag(tag, {reinterpret_cast<const uint8_t*>(&value), sizeof(value)});
}

// With its terminator, as the file counts it.
bool CopyText(TIFF* tiff, KW_ExifTag tag, CKW_DIBExif& exif) {
  const auto* text = GetField<const char*>(tiff, static_cast<uint32_t>(tag));
  return !text || exif.SetTag(tag, {reinterpret_cast<const uint8_t*>(text), std::strlen(text) + 1});
}

bool ReadExifTags(TIFF* tiff, CKW_DIBExif& exif) {
  using enum KW_ExifTag;
  exif.Clear();
  return CopyNumber<uint16_t>(tiff, kResolutionUnit, exif) &&
         CopyNumber<float>(tiff, kXResolution, exif) &&
         CopyNumber<float>(tiff, kYResolution, exif) && CopyText(tiff, kImageDescription, exif) &&
         CopyText(tiff, kMake, exif) && CopyText(tiff, kModel, exif);
}

// Null sends the pixel conversion to the plain KW_CmykToRgb, so a missing or non-CMYK profile is
// no error.
KW_OwnedIccTransform MakeCmykTransform(TIFF* tiff) {
  uint32_t size = 0;
  const uint8_t* data = nullptr;
  if (GetField<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC) != PHOTOMETRIC_SEPARATED ||
      !TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &data) ||
      KW_GetProfileColorSpace({data, size}) != KW_IccColorSpace::kCmyk) {
    return nullptr;
  }
  return KW_CreateSrgbTransform({data, size}, kInks, kIccIntentPerceptual, 0);
}

}  // namespace

int32_t KW_TiffContext::CountFrames() {
  return SaturatingCast<int32_t>(TIFFNumberOfDirectories(tiff_.get()));
}

std::optional<KW_TiffFrameInfo> KW_TiffContext::ReadFrameInfo(int32_t frame,
                                                              CKW_DIBAttribute* attribute) {
  TIFF* tiff = tiff_.get();
  if (frame < 0 || !TIFFSetDirectory(tiff, frame)) return std::nullopt;
  cmyk_transform_ = MakeCmykTransform(tiff);
  const auto width = GetField<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH);
  const auto height = GetField<uint32_t>(tiff, TIFFTAG_IMAGELENGTH);
  if (!IsValidSize(width) || !IsValidSize(height)) return std::nullopt;
  if (attribute && attribute->exif && !ReadExifTags(tiff, *attribute->exif)) return std::nullopt;
  // A strip may claim far more rows than the frame has: with 100 rows and a tag of 4294967295, the
  // tag in memory becomes 100. A missing tag reads as 0 and is left alone.
  if (!TIFFIsTiled(tiff) && height < GetField<uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP)) {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  }
  return KW_TiffFrameInfo{static_cast<int32_t>(width), static_cast<int32_t>(height),
                          GetFieldOrDefault<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL),
                          GetFieldOrDefault<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE)};
}

bool KW_TiffContext::Decode(CKW_DIBitmap& bitmap) {
  TIFF* tiff = tiff_.get();
  // The pixels are written straight into the bitmap as 32-bit units, so its depth and size must
  // match the current frame exactly.
  return bitmap.GetPixelBuffer() && bitmap.GetBpp() == 32 &&
         std::cmp_equal(bitmap.GetWidth(), GetField<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH)) &&
         std::cmp_equal(bitmap.GetHeight(), GetField<uint32_t>(tiff, TIFFTAG_IMAGELENGTH)) &&
         ReadTiffPixels(tiff, cmyk_transform_.get(), bitmap);
}
