/*
 * Makes reproducible random bitmaps and computes, pixel by pixel, the picture that drawing them
 * should give. ColorAt turns any stored format into one ARGB colour, Draw blends those colours
 * into a Picture, and LooksLike compares the result with what was really drawn. The arithmetic is
 * kept slow and direct, so that an expected colour can be followed by hand.
 */
#include "tests/devices/picture.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "codec/icc/cmyk.h"

namespace {

void FillRandomly(CKW_DIBitmap& bitmap, int block, std::mt19937& random) {
  const int size = BytesPerPixel(bitmap.GetFormat());
  std::vector<uint32_t> squares(bitmap.GetWidth());
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    // One random value serves a whole square, and a new set is drawn every `block` rows. Without
    // std::ref the generator would be copied and each band would repeat the first.
    if (y % block == 0) std::ranges::generate(squares, std::ref(random));
    uint8_t* const row = bitmap.GetWritableRow(y);
    // Clears the padding after the last pixel too, so that equal arguments give equal bytes
    // throughout the row.
    std::fill_n(row, bitmap.GetPitch(), 0);
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const uint32_t value = squares[x / block];
      // A size of 0 means one bit per pixel; the copy below then moves no bytes.
      if (size == 0) SetBit(row, x, value & 1);
      std::copy_n(ToPixelBytes(value, false).begin(), size, row + x * size);
    }
  }
}

KW_ArgbColor FromCmyk(KW_CmykColor color) {
  const auto [c, m, y, k] = ToPixelBytes(color, true);
  uint8_t red, green, blue;
  KW_CmykToRgb(c, m, y, k, &red, &green, &blue);
  // The alpha of 0 is a placeholder that ColorAt replaces through WithAlpha.
  return MakeArgb(0, red, green, blue);
}

// Alpha must be 0 to 255, as nothing masks it before the shift.
KW_ArgbColor WithAlpha(KW_ArgbColor color, int alpha) { return (color & 0xFFFFFF) | alpha << 24; }

// Treats the bottom colour as opaque. Division truncates: black with alpha 128 over white gives
// 255 * 127 / 255 = 127 in each channel.
KW_ArgbColor Over(KW_ArgbColor top, KW_ArgbColor bottom) {
  const auto mix = [&](auto channel) {
    return (channel(top) * AlphaOf(top) + channel(bottom) * (255 - AlphaOf(top))) / 255;
  };
  return MakeArgb(255, mix(RedOf), mix(GreenOf), mix(BlueOf));
}

int LargestDifference(uint32_t first, uint32_t second) {
  int largest = 0;
  for (const auto channel : {AlphaOf, RedOf, GreenOf, BlueOf}) {
    largest = std::max(largest, std::abs(channel(first) - channel(second)));
  }
  return largest;
}

}  // namespace

std::string BitmapKind::Name() const {
  std::ostringstream name;
  name << "format " << std::hex << static_cast<int>(format)
       << (with_palette ? " with palette" : "");
  return name.str();
}

std::vector<BitmapKind> AllBitmapKinds() {
  std::vector<BitmapKind> kinds;
  // The loop ends at kCmyk32Alpha, so a format with a higher code would need a new bound. Codes
  // between formats are skipped.
  for (int code = 0; code <= static_cast<int>(KW_BitmapFormatCode::kCmyk32Alpha); ++code) {
    const auto format = static_cast<KW_BitmapFormatCode>(code);
    if (!IsKnownFormat(format)) continue;
    kinds.push_back({format});
    if (IsIndexedFormat(format)) kinds.push_back({format, true});
  }
  return kinds;
}

std::unique_ptr<CKW_DIBitmap> RandomBitmap(BitmapKind kind, int width, int height, int block) {
  // The seed depends on the arguments alone, so a failing case comes back with the same pixels on
  // the next run.
  std::mt19937 random(width * height + static_cast<int>(kind.format));
  auto bitmap = CKW_DIBitmap::New(width, height, kind.format);
  FillRandomly(*bitmap, block, random);
  if (bitmap->GetAlphaMask()) FillRandomly(*bitmap->GetAlphaMask(), block, random);
  if (kind.with_palette) {
    std::vector<uint32_t> palette(256);
    // RGB entries are forced opaque. In a CMYK entry the top byte is an ink, so it stays random.
    for (uint32_t& entry : palette) entry = random() | (bitmap->IsCmyk() ? 0 : kOpaqueBlack);
    bitmap->SetPalette(palette);
  }
  return bitmap;
}

KW_ArgbColor ColorAt(const CKW_DIBSource& bitmap, int x, int y, KW_ArgbColor mask_color) {
  const uint8_t* const row = bitmap.GetRowData(y);
  const int size = BytesPerPixel(bitmap.GetFormat());
  PixelBytes bytes{};
  std::copy_n(row + x * size, size, bytes.begin());
  const int index = size == 0 ? GetBit(row, x) : bytes[0];
  // A single bit counts as level 0 or 255, which lets one-bit and eight-bit pixels share the code
  // below.
  const int level = size == 0 ? index * 255 : index;
  // A mask's level scales the alpha of the colour: level 128 with alpha 128 gives 128 * 128 / 255
  // = 64.
  if (bitmap.IsMask()) return WithAlpha(mask_color, AlphaOf(mask_color) * level / 255);

  // Repeats the level in red, green and blue, so 0x80 becomes 0x808080.
  uint32_t color = level * 0x010101;
  if (size > 1 || bitmap.HasPalette()) {
    color = size > 1 ? FromPixelBytes(bytes, bitmap.IsCmyk()) : bitmap.GetPalette()[index];
    if (bitmap.IsCmyk()) color = FromCmyk(color);
  } else if (bitmap.IsCmyk() && bitmap.HasAlpha()) {
    // Compositing takes these levels as black ink, where a plain copy takes them as grays.
    color = FromCmyk(255 - level);
  }
  // This format carries its alpha in the pixel. The others take it from the separate mask, or are
  // opaque without one.
  if (bitmap.GetFormat() == KW_BitmapFormatCode::kArgb32) return color;
  return WithAlpha(color, bitmap.GetAlphaMask() ? bitmap.GetAlphaMask()->GetRowData(y)[x] : 255);
}

// The right and bottom edges are exclusive, and the rectangle must lie within the picture.
void Picture::Fill(const CKW_Rect& rect, uint32_t color) {
  for (int y = rect.top; y < rect.bottom; ++y) std::fill_n(&At(rect.left, y), rect.Width(), color);
}

void Picture::Draw(const CKW_DIBSource& bitmap, const CKW_Rect& source, const Placement& place,
                   KW_ArgbColor mask_color) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples at pixel centres. A negative width mirrors the bitmap: with left 30 and width -30,
      // column 29 gives 0.5 / 30 and so reads the source's left edge.
      const double across = (x + 0.5 - place.left) / place.width;
      const double down = (y + 0.5 - place.top) / place.height;
      if (across < 0 || across >= 1 || down < 0 || down >= 1) continue;
      At(x, y) = Over(ColorAt(bitmap, source.left + static_cast<int>(across * source.Width()),
                              source.top + static_cast<int>(down * source.Height()), mask_color),
                      At(x, y));
    }
  }
}

CKW_Rect Picture::InkBounds() const {
  // Starts inside out, so that the first inked pixel sets every edge. A lone pixel at 3, 5 gives
  // {3, 5, 4, 6}, and an all-white picture leaves the rectangle empty.
  CKW_Rect ink{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y) == kOpaqueWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
    }
  }
  return ink.IsEmpty() ? CKW_Rect{} : ink;
}

bool Picture::IsFlatAround(int x, int y, int radius) const {
  // The square is cut at the picture's edges, so pixels near a border are judged by fewer
  // neighbours.
  for (int row = std::max(y - radius, 0); row <= std::min(y + radius, height - 1); ++row) {
    for (int column = std::max(x - radius, 0); column <= std::min(x + radius, width - 1);
         ++column) {
      if (At(column, row) != At(x, y)) return false;
    }
  }
  return true;
}

testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, int tolerance,
                                   const PixelFilter& counts) {
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      // The tolerance is inclusive and is tested first, so the filter runs just for pixels that
      // differ by more. The first of those that it accepts ends the comparison.
      if (LargestDifference(actual.At(x, y), expected.At(x, y)) <= tolerance) continue;
      if (counts && !counts(x, y)) continue;
      std::ostringstream colors;
      colors << std::hex << actual.At(x, y) << " instead of " << expected.At(x, y);
      return testing::AssertionFailure() << "at " << x << ',' << y << ": " << colors.str();
    }
  }
  return testing::AssertionSuccess();
}
