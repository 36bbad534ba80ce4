/*
 * Builds the images the pixel tests run on, and reads and compares them. TightBitmap owns storage
 * of exactly its pixels, and StreamedSource serves another bitmap's rows one at a time from a
 * copy. PixelAt, AlphaAt and PixelsOf hide the differences in layout between formats, and
 * SameImage uses them to say where two images first differ.
 */
#include "tests/pixels/test_images.h"

#include <algorithm>
#include <ios>
#include <utility>

namespace {

size_t TightSize(int width, int height, Format format) {
  return RowBytes(width, BitsPerPixel(format)) * height;
}

Bytes RowOf(const CKW_DIBSource& image, int y) {
  const uint8_t* row = image.GetRowData(y);
  return {row, row + RowBytes(image.GetWidth(), image.GetBpp())};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Format format) {
  return out << "0x" << std::hex << static_cast<int>(format) << std::dec;
}

std::ostream& operator<<(std::ostream& out, ImageKind kind) {
  return out << kind.format << (kind.has_palette ? " with palette" : "");
}

std::vector<Format> AllFormats() {
  using enum KW_BitmapFormatCode;
  return {kIndexed1,      kIndexed8,         kRgb24,  kRgb32,        kMask1,        kMask8,
          kIndexed8Alpha, kRgb24Alpha,       kArgb32, kCmykIndexed1, kCmykIndexed8, kCmyk32,
          kCmyk32Alpha,   kCmykIndexed8Alpha};
}

std::vector<ImageKind> AllImageKinds() {
  std::vector<ImageKind> kinds;
  for (const Format format : AllFormats()) {
    kinds.push_back({format});
    // Indexed formats appear twice, first without a palette set and then with a random one.
    if (IsIndexedFormat(format)) kinds.push_back({format, true});
  }
  return kinds;
}

Bytes RandomBytes(size_t count, Random& random) {
  Bytes bytes(count);
  for (uint8_t& byte : bytes) {
    // About two bytes in five are forced to an extreme, one to 0 and one to 255, since rounding
    // and clamping matter most there. The rest take other bits of the same number.
    const auto bits = random() >> 8;
    byte = static_cast<uint8_t>(bits % 5 == 0 ? 0 : bits % 5 == 1 ? 255 : bits >> 8);
  }
  return bytes;
}

TightBitmap::TightBitmap(int width, int height, Format format, Bytes pixels, Bytes plane)
    : storage_(TightSize(width, height, format)) {
  // Missing pixels stay zero, and surplus ones are ignored.
  std::copy_n(pixels.begin(), std::min(pixels.size(), storage_.size()), storage_.begin());
  // The bitmap works directly in storage_, which must not be resized after this. The pitch has no
  // padding, so a read past the last row leaves the allocation.
  EXPECT_TRUE(Create(width, height, format, storage_.data(),
                     static_cast<int32_t>(TightSize(width, 1, format))));
  if (HasAlphaPlane(format)) {
    // An alpha plane that is not given is opaque.
    if (plane.empty()) plane.assign(TightSize(width, height, Format::kMask8), 255);
    alpha_mask_ = std::make_unique<TightBitmap>(width, height, Format::kMask8, std::move(plane));
  }
}

TightBitmap::TightBitmap(int width, int height, ImageKind kind, Random& random)
    : TightBitmap(width, height, kind.format,
                  RandomBytes(TightSize(width, height, kind.format), random)) {
  // The delegated constructor has made an opaque plane, which is replaced by a random one.
  if (alpha_mask_) {
    alpha_mask_ = std::make_unique<TightBitmap>(width, height, ImageKind{Format::kMask8}, random);
  }
  if (kind.has_palette) {
    // One entry for each possible index: 2 at one bit, 256 at eight.
    std::vector<uint32_t> palette(size_t{1} << GetBpp());
    std::ranges::generate(palette, [&] { return static_cast<uint32_t>(random() * 2654435761u); });
    SetPalette(palette);
  }
}

// Goes through the first constructor so that the copy points at its own storage, not at the
// other's.
TightBitmap::TightBitmap(const TightBitmap& other)
    : TightBitmap(other.width_, other.height_, other.format_, other.storage_,
                  other.alpha_mask_ ? PixelsOf(*other.alpha_mask_) : Bytes()) {
  SetPalette(other.GetPalette());
}

// Rows are read from the bitmap on demand, so it must outlive this source. Palette and alpha plane
// are handed over here.
StreamedSource::StreamedSource(const CKW_DIBitmap& bitmap) : bitmap_(bitmap) {
  width_ = bitmap.GetWidth();
  height_ = bitmap.GetHeight();
  pitch_ = bitmap.GetPitch();
  format_ = bitmap.GetFormat();
  SetPalette(bitmap.GetPalette());
  if (bitmap.GetAlphaMask()) alpha_mask_ = bitmap.GetAlphaMask()->Clone();
}

const uint8_t* StreamedSource::GetRowData(int32_t line) const {
  if (line == broken_line) return nullptr;
  // The previous row is freed here, so a returned pointer holds only until the next call.
  row_ = RowOf(bitmap_, line);
  return row_.data();
}

bool StreamedSource::SeekRow(int32_t /*line*/, IKW_PauseCheck* pause) const {
  // True asks the caller to pause. A pause check is polled only when polls_pause is set, so a test
  // can choose whether the source takes part in pausing.
  return polls_pause && pause && pause->ShouldPause();
}

void StreamedSource::ScaleRow(int32_t line, uint8_t* dest, int32_t dest_bpp, int32_t dest_width,
                              bool mirror, int32_t clip_left, int32_t clip_width) const {
  bitmap_.ScaleRow(line, dest, dest_bpp, dest_width, mirror, clip_left, clip_width);
}

Bytes PixelAt(const CKW_DIBSource& image, int x, int y) {
  const uint8_t* row = image.GetRowData(y);
  // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
  if (image.GetBpp() == 1) return {static_cast<uint8_t>(row[x / 8] >> (7 - x % 8) & 1)};
  const int step = image.GetBpp() / 8;
  return {row + x * step, row + (x + 1) * step};
}

int AlphaAt(const CKW_DIBSource& image, int x, int y) {
  if (image.GetFormat() == Format::kArgb32) return image.GetRowData(y)[x * 4 + 3];
  // An image with neither alpha bytes nor a plane counts as opaque.
  return image.GetAlphaMask() ? image.GetAlphaMask()->GetRowData(y)[x] : 255;
}

Bytes PixelsOf(const CKW_DIBSource& image) {
  Bytes pixels;
  for (int y = 0; y < image.GetHeight(); ++y) {
    if (image.GetBpp() == 1) {
      // One-bit pixels are unpacked to a byte each, so unused bits at the end of a row do not
      // matter.
      for (int x = 0; x < image.GetWidth(); ++x) pixels.push_back(PixelAt(image, x, y)[0]);
    } else {
      const Bytes row = RowOf(image, y);
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
  }
  return pixels;
}

testing::AssertionResult SameImage(const CKW_DIBSource* actual, const CKW_DIBSource& expected) {
  if (!actual) return testing::AssertionFailure() << "there is no image";
  // Size and format come first: with them equal, the byte lists below have the same length and can
  // be compared in step.
  if (actual->GetWidth() != expected.GetWidth() || actual->GetHeight() != expected.GetHeight() ||
      actual->GetFormat() != expected.GetFormat()) {
    return testing::AssertionFailure() << "the image is " << actual->GetWidth() << " x "
                                       << actual->GetHeight() << " in " << actual->GetFormat();
  }
  if (!std::ranges::equal(actual->GetPalette(), expected.GetPalette())) {
    return testing::AssertionFailure() << "the palettes differ";
  }
  const Bytes ours = PixelsOf(*actual);
  const Bytes wanted = PixelsOf(expected);
  if (ours != wanted) {
    const auto [found, due] = std::ranges::mismatch(ours, wanted);
    return testing::AssertionFailure()
           << "byte " << found - ours.begin() << " is " << int{*found} << ", not " << int{*due};
  }
  // With no plane expected, finding one is a failure. Otherwise the planes are compared as images
  // in their own right.
  if (!expected.GetAlphaMask()) return testing::AssertionResult(!actual->GetAlphaMask());
  return SameImage(actual->GetAlphaMask(), *expected.GetAlphaMask()) << " (alpha plane)";
}
