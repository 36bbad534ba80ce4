/*
 * Writes one bitmap as one TIFF directory. EncodeFrame picks a sample layout from the page's
 * format, and that layout then drives the tags, the compression and the conversion of rows, so
 * these must agree. The tags are set before the first row, and TIFFWriteDirectory closes the page
 * last. A step that fails returns false, which ends the && chain there. The page counter carries
 * over from one call to the next.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "codec/dib_attribute.h"
#include "codec/icc/cmyk.h"
#include "codec/tiff/tiff_context.h"
#include "graphics/bitmap/dib_source.h"

namespace {

constexpr float kDefaultResolution = 72;
constexpr float kCentimetresPerMetre = 100;

struct SampleLayout {
  uint16_t photometric;
  uint16_t samples;
  uint16_t bits = 8;
};

SampleLayout LayoutOf(const CKW_DIBSource& page) {
  // Tested before IsCmyk, because a page of up to 8 bits holds indexes or gray levels even when
  // its palette is made of inks; SetColorMap turns those into RGB.
  if (page.GetBpp() <= 8) {
    const uint16_t photometric = page.HasPalette() ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_MINISBLACK;
    return {photometric, 1, static_cast<uint16_t>(page.GetBpp())};
  }
  if (page.IsCmyk()) return {PHOTOMETRIC_SEPARATED, 4};
  if (page.GetFormat() == KW_BitmapFormatCode::kArgb32) return {PHOTOMETRIC_RGB, 4};
  return {PHOTOMETRIC_RGB, 3};
}

bool SetLayoutTags(TIFF* tiff, const CKW_DIBSource& page, const SampleLayout& layout) {
  const bool has_alpha = page.GetFormat() == KW_BitmapFormatCode::kArgb32;
  const uint16_t straight_alpha = EXTRASAMPLE_UNASSALPHA;
  // The strip size comes last: libtiff derives its default from the bytes in a scanline, thus from
  // the width, samples and bits set before it.
  return TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.GetWidth()) &&
         TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.GetHeight()) &&
         TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits) &&
         (!has_alpha || TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &straight_alpha)) &&
         TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric) &&
         TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
         TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
         TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

// The predictor is a tag of the LZW codec, which exists only once that is chosen.
bool SetCompressionTags(TIFF* tiff, const SampleLayout& layout) {
  // libtiff's horizontal predictor needs samples of at least 8 bits, so 1-bit pages do without it.
  if (layout.bits == 1) return TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
  return TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
         TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
}

bool SetColorMap(TIFF* tiff, const CKW_DIBSource& page) {
  // libtiff copies 1 << bits entries from each channel, so the bit depth must be set before this
  // call.
  std::array<std::array<uint16_t, 256>, 3> channels;
  const std::span<const uint32_t> palette = page.GetPalette();
  for (size_t i = 0; i < palette.size(); ++i) {
    std::array<uint8_t, 3> rgb = {RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i])};
    if (page.IsCmyk()) {
      const auto [c, m, y, k] = ToPixelBytes(palette[i], /*cmyk=*/true);
      KW_CmykToRgb(c, m, y, k, &rgb[0], &rgb[1], &rgb[2]);
    }
    // The map holds 16-bit values, and the byte goes into the high half: 0x80 becomes 0x8000.
    for (size_t channel = 0; channel < rgb.size(); ++channel)
      channels[channel][i] = rgb[channel] << 8;
  }
  return TIFFSetField(tiff, TIFFTAG_COLORMAP, channels[0].data(), channels[1].data(),
                      channels[2].data());
}

struct Resolution {
  uint16_t unit;
  float x;
  float y;
};

template <class Number>
Number ExifNumber(const CKW_DIBExif* exif, KW_ExifTag tag, Number when_missing) {
  const std::span<const uint8_t> bytes = exif ? exif->GetTag(tag) : std::span<const uint8_t>();
  Number value = when_missing;
  // A value of the wrong size, zero, below zero or NaN gives way to `when_missing`. The bytes are
  // copied since they may not be aligned.
  if (bytes.size() == sizeof(value)) std::memcpy(&value, bytes.data(), sizeof(value));
  return value > 0 ? value : when_missing;
}

Resolution ResolutionOf(const CKW_DIBAttribute& attribute) {
  // One negative value is enough to set both aside and use the Exif tags, each with its own
  // default.
  if (attribute.x_resolution < 0 || attribute.y_resolution < 0) {
    const auto unit =
        ExifNumber<uint16_t>(attribute.exif, KW_ExifTag::kResolutionUnit, RESUNIT_INCH);
    // TIFF defines the units 1 to 3, so a larger number is read as inches.
    return {unit <= RESUNIT_CENTIMETER ? unit : uint16_t{RESUNIT_INCH},
            ExifNumber(attribute.exif, KW_ExifTag::kXResolution, kDefaultResolution),
            ExifNumber(attribute.exif, KW_ExifTag::kYResolution, kDefaultResolution)};
  }
  const auto x = static_cast<float>(attribute.x_resolution);
  const auto y = static_cast<float>(attribute.y_resolution);
  switch (attribute.resolution_unit) {
    case KW_ResolutionUnit::kPerInch:
      return {RESUNIT_INCH, x, y};
    case KW_ResolutionUnit::kPerCentimetre:
      return {RESUNIT_CENTIMETER, x, y};
    case KW_ResolutionUnit::kPerMetre:
      // TIFF has no unit for metres: 2835 per metre becomes 28.35 per centimetre.
      return {RESUNIT_CENTIMETER, x / kCentimetresPerMetre, y / kCentimetresPerMetre};
    default:
      return {RESUNIT_NONE, x, y};
  }
}

bool SetAttributeTags(TIFF* tiff, const CKW_DIBAttribute& attribute) {
  const Resolution resolution = ResolutionOf(attribute);
  return TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, resolution.unit) &&
         TIFFSetField(tiff, TIFFTAG_XRESOLUTION, resolution.x) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, resolution.y) &&
         (attribute.author.IsEmpty() ||
          TIFFSetField(tiff, TIFFTAG_ARTIST, attribute.author.c_str())) &&
         TIFFSetField(tiff, TIFFTAG_DATETIME, attribute.GetTimeText().data());
}

void ToRgbSamples(const uint8_t* source, int32_t pixel_size, int32_t samples,
                  std::span<uint8_t> dest) {
  // `dest` must hold whole pixels, since the loop ends only on hitting its end exactly. With
  // 4-byte pixels and 3 samples, the bytes 10 20 30 FF come out as 30 20 10.
  for (auto pixel = dest.begin(); pixel != dest.end(); pixel += samples, source += pixel_size) {
    std::copy_n(source, samples, pixel);
    std::swap(pixel[0], pixel[2]);
  }
}

bool WriteRows(TIFF* tiff, const CKW_DIBSource& page, const SampleLayout& layout) {
  // The predictor works in place, so even rows that need no conversion are copied.
  KW_Buffer<uint8_t> row;
  if (!row.AllocateUninitialized(RowBytes(page.GetWidth(), layout.samples * layout.bits)))
    return false;
  for (int32_t y = 0; y < page.GetHeight(); ++y) {
    const uint8_t* source = page.GetRowData(y);
    if (!source) return false;
    if (layout.photometric == PHOTOMETRIC_RGB) {
      ToRgbSamples(source, BytesPerPixel(page.GetFormat()), layout.samples, row);
    } else {
      // Gray levels, indexes and inks go out as they are stored. Only row.size() bytes are taken,
      // so padding in the page's rows stays behind.
      std::copy_n(source, row.size(), row.begin());
    }
    if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
  }
  return true;
}

}  // namespace

bool KW_TiffContext::EncodeFrame(const CKW_DIBSource& page, const CKW_DIBAttribute* attribute) {
  if (!output_ || page.IsMask() || !IsKnownFormat(page.GetFormat())) return false;
  TIFF* tiff = tiff_.get();
  const SampleLayout layout = LayoutOf(page);
  return SetLayoutTags(tiff, page, layout) && (!attribute || SetAttributeTags(tiff, *attribute)) &&
         (!page.HasPalette() || SetColorMap(tiff, page)) && SetPageTags() &&
         SetCompressionTags(tiff, layout) && WriteRows(tiff, page, layout) &&
         TIFFWriteDirectory(tiff);
}

bool KW_TiffContext::SetPageTags() {
  // With a page_count_ of 3, the pages get the numbers 0, 1 and 2; a fourth is still written, but
  // without page tags. A lone page is not counted.
  if (page_count_ == 1) return TIFFSetField(tiff_.get(), TIFFTAG_SUBFILETYPE, 0);
  const int32_t index = pages_written_++;
  return index >= page_count_ ||
         (TIFFSetField(tiff_.get(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) &&
          TIFFSetField(tiff_.get(), TIFFTAG_PAGENUMBER, index, page_count_));
}
