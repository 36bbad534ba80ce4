#include "codec/tiff/tiff_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "codec/icc/cmyk.h"

namespace {

constexpr size_t kPixelSize = 4;
constexpr size_t kInks = 4;
constexpr size_t kLevels = 256;
// The size that libtiff demands of its message buffer.
constexpr size_t kMessageSize = 1024;

// The state of libtiff's RGBA reader, and what our routines need besides.
struct RgbaImage : TIFFRGBAImage {
  RgbaImage() : TIFFRGBAImage{} {}
  RgbaImage(const RgbaImage&) = delete;
  RgbaImage& operator=(const RgbaImage&) = delete;
  ~RgbaImage() { TIFFRGBAImageEnd(this); }

  const KW_IccTransform* cmyk_transform = nullptr;
  bool premultiplied = false;
};

uint8_t Unpremultiply(int value, int alpha) {
  if (alpha == 0) return static_cast<uint8_t>(value);
  return static_cast<uint8_t>(std::min((value * UINT8_MAX + alpha / 2) / alpha, UINT8_MAX));
}

// A pixel of the reader: red is the low byte.
uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return MakeArgb(a, b, g, r); }

uint32_t KW_TiffCmykToRgb(const TIFFRGBAImage* image, const uint8_t* cmyk, uint8_t alpha) {
  std::array<uint8_t, 3> bgr;
  if (const auto* transform = static_cast<const RgbaImage*>(image)->cmyk_transform) {
    KW_TransformScanline(transform, bgr.data(), cmyk, 1);
  } else {
    KW_CmykToRgb(cmyk[0], cmyk[1], cmyk[2], cmyk[3], &bgr[2], &bgr[1], &bgr[0]);
  }
  return PackRgba(bgr[2], bgr[1], bgr[0], alpha);
}

uint32_t ConvertInks(const TIFFRGBAImage* image, const uint8_t* samples) {
  const bool has_alpha = image->alpha && image->samplesperpixel > kInks;
  const uint8_t alpha = has_alpha ? samples[kInks] : UINT8_MAX;
  if (!static_cast<const RgbaImage*>(image)->premultiplied)
    return KW_TiffCmykToRgb(image, samples, alpha);
  std::array<uint8_t, kInks> inks;
  for (size_t i = 0; i < kInks; ++i) inks[i] = Unpremultiply(samples[i], alpha);
  return KW_TiffCmykToRgb(image, inks.data(), alpha);
}

template <class Sample>
uint32_t ConvertGray(const TIFFRGBAImage* image, const uint8_t* samples) {
  const auto high_byte = [samples](size_t index) {
    Sample sample;
    std::memcpy(&sample, samples + index * sizeof(Sample), sizeof(Sample));
    return static_cast<uint8_t>(sample >> 8 * (sizeof(Sample) - 1));
  };
  const uint8_t gray = TIFFGetR(image->BWmap[high_byte(0)][0]);
  const bool has_alpha = image->alpha && image->samplesperpixel > 1;
  return PackRgba(gray, gray, gray, has_alpha ? high_byte(1) : UINT8_MAX);
}

uint32_t ConvertIndexAndAlpha(const TIFFRGBAImage* image, const uint8_t* samples) {
  const uint32_t color = image->PALmap[samples[0]][0];
  return PackRgba(TIFFGetR(color), TIFFGetG(color), TIFFGetB(color), samples[1]);
}

// Routines that put a strip or tile into the raster. The skews, in pixels, lead from the end of one
// row to the start of the next.

template <auto kConvert>
void PutInterleaved(TIFFRGBAImage* image, uint32_t* dest, uint32_t, uint32_t, uint32_t width,
                    uint32_t height, int32_t source_skew, int32_t dest_skew, uint8_t* source) {
  const ptrdiff_t pixel_size = image->samplesperpixel * (image->bitspersample / 8);
  for (uint32_t y = 0; y < height; ++y, source += source_skew * pixel_size, dest += dest_skew) {
    for (uint32_t x = 0; x < width; ++x, source += pixel_size) *dest++ = kConvert(image, source);
  }
}

void PutInkPlanes(TIFFRGBAImage* image, uint32_t* dest, uint32_t, uint32_t, uint32_t width,
                  uint32_t height, int32_t source_skew, int32_t dest_skew, uint8_t* cyan,
                  uint8_t* magenta, uint8_t* yellow, uint8_t* black) {
  ptrdiff_t at = 0;
  for (uint32_t y = 0; y < height; ++y, at += source_skew, dest += dest_skew) {
    for (uint32_t x = 0; x < width; ++x, ++at) {
      const uint8_t cmyk[kInks] = {cyan[at], magenta[at], yellow[at], black[at]};
      *dest++ = KW_TiffCmykToRgb(image, cmyk, UINT8_MAX);
    }
  }
}

// Left alone, the reader converts CMYK crudely, drops the alpha of palette and 16-bit gray images,
// loses its place in the right-hand tiles of gray images whose pixels are wider than a byte, and
// multiplies straight alpha in.
void ReplaceConversions(RgbaImage& image) {
  const bool has_bytes = image.bitspersample == 8;
  if (image.photometric == PHOTOMETRIC_SEPARATED && has_bytes && image.samplesperpixel >= kInks) {
    if (image.isContig) {
      image.put.contig = PutInterleaved<ConvertInks>;
    } else {
      image.put.separate = PutInkPlanes;
    }
  }
  if (image.photometric == PHOTOMETRIC_PALETTE && has_bytes && image.isContig && image.alpha &&
      image.samplesperpixel > 1) {
    image.put.contig = PutInterleaved<ConvertIndexAndAlpha>;
  }
  if (image.photometric <= PHOTOMETRIC_MINISBLACK && image.isContig) {
    if (has_bytes && image.samplesperpixel > 1)
      image.put.contig = PutInterleaved<ConvertGray<uint8_t>>;
    if (image.bitspersample == 16) image.put.contig = PutInterleaved<ConvertGray<uint16_t>>;
  }
  for (size_t alpha = 0; image.UaToAa && alpha < kLevels; ++alpha) {
    std::iota(image.UaToAa + alpha * kLevels, image.UaToAa + (alpha + 1) * kLevels, uint8_t{0});
  }
}

// Only the tag's own word counts: the reader takes any unexplained fourth sample for such alpha.
bool HasPremultipliedColors(const TIFFRGBAImage& image) {
  uint16_t count = 0;
  const uint16_t* kinds = nullptr;
  return TIFFGetField(image.tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count > 0 &&
         kinds[0] == EXTRASAMPLE_ASSOCALPHA;
}

void FinishRow(uint8_t* row, int32_t width, bool premultiplied) {
  for (uint8_t* pixel = row; pixel != row + width * kPixelSize; pixel += kPixelSize) {
    std::swap(pixel[0], pixel[2]);
    const int alpha = pixel[3];
    if (!premultiplied || alpha == UINT8_MAX) continue;
    std::transform(pixel, pixel + 3, pixel,
                   [alpha](int value) { return Unpremultiply(value, alpha); });
  }
}

}  // namespace

bool ReadTiffPixels(TIFF* tiff, const KW_IccTransform* cmyk_transform, CKW_DIBitmap& bitmap) {
  RgbaImage image;
  char message[kMessageSize];
  if (!TIFFRGBAImageBegin(&image, tiff, /*stop on error*/ true, message)) return false;
  image.req_orientation = ORIENTATION_TOPLEFT;
  image.cmyk_transform = cmyk_transform;
  image.premultiplied = HasPremultipliedColors(image);
  ReplaceConversions(image);

  uint8_t* const raster = bitmap.GetPixelBuffer();
  const int32_t width = bitmap.GetWidth();
  if (!TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(raster), width, bitmap.GetHeight())) {
    return false;
  }
  // Inks were divided by their alpha before they were converted, and indexes never are.
  const bool premultiplied = image.premultiplied && image.photometric <= PHOTOMETRIC_RGB;
  // The reader knows no pitch, so rows with padding move to their places, the last one first.
  for (int32_t y = bitmap.GetHeight() - 1; y >= 0; --y) {
    std::memmove(bitmap.GetWritableRow(y), raster + y * (width * kPixelSize), width * kPixelSize);
    FinishRow(bitmap.GetWritableRow(y), width, premultiplied);
  }
  return true;
}
