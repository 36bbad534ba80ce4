/*
 * Checks bitmap geometry, clearing, palettes, alpha planes, clipping, copying and the small
 * classes around them against values worked out by hand. Images are built with tight rows and read
 * back pixel by pixel, so that padding does not enter the comparisons. Copies are also taken
 * through a streamed source, which can be told to break at a line.
 */
#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <tuple>

#include "graphics/bitmap/bitmap_storer.h"
#include "graphics/bitmap/bitmap_view.h"
#include "graphics/bitmap/clip_region.h"
#include "graphics/fixed_matrix.h"
#include "tests/pixels/test_images.h"

namespace {

using enum KW_BitmapFormatCode;
using testing::ElementsAre;

// Rows round up to four bytes: three 24-bit pixels take 9 bytes and get 12, and 33 single bits
// take 5 and get 8. The 32-bit format has its alpha in the pixel and so gets no plane.
TEST(Create, PadsRowsToWordsAndAddsAnOpaquePlane) {
  EXPECT_EQ(CKW_DIBitmap::New(3, 2, kRgb24)->GetPitch(), 12);
  EXPECT_EQ(CKW_DIBitmap::New(1, 1, kIndexed1)->GetPitch(), 4);
  EXPECT_EQ(CKW_DIBitmap::New(33, 1, kMask1)->GetPitch(), 8);
  EXPECT_EQ(CKW_DIBitmap::New(3, 2, kArgb32)->GetAlphaMask(), nullptr);
  EXPECT_EQ(PixelsOf(*CKW_DIBitmap::New(3, 2, kRgb24Alpha)->GetAlphaMask()), Bytes(6, 255));
}

// Besides empty sizes and unknown formats, the cases sit just past a limit. Three 24-bit pixels
// need 9 bytes, not 8, and nine bits need two bytes. A row of 0x4000000 pixels has 2^31 bits, one
// too many for an int. Rows of 4096 bytes times 0x40001, and two rows of 0x20000001 bytes, both
// end just above 2^30 bytes.
TEST(Create, RefusesImpossibleGeometryAndStaysEmpty) {
  const std::tuple<int, int, Format, int> cases[] = {
      {0, 1, kRgb24, 0},          {1, -1, kRgb24, 0},         {1, 1, kRgb24, -4},
      {3, 1, kRgb24, 8},          {9, 1, kMask1, 1},          {0x4000000, 1, kRgb32, 0},
      {1024, 0x40001, kRgb32, 0}, {1, 2, kMask8, 0x20000001}, {1, 1, Format{0x010}, 0},
      {1, 1, kInvalid, 0},
  };
  for (const auto& [width, height, format, pitch] : cases) {
    CKW_DIBitmap bitmap;
    EXPECT_FALSE(bitmap.Create(width, height, format, nullptr, pitch)) << width << " x " << height;
    // The bitwise OR is zero only if all three values are.
    EXPECT_EQ(bitmap.GetWidth() | bitmap.GetHeight() | bitmap.GetPitch(), 0);
    EXPECT_EQ(bitmap.GetPixelBuffer(), nullptr);
  }
  // A bitmap that already has its pixels refuses to be created again.
  EXPECT_FALSE(CKW_DIBitmap::New(1, 1, kRgb24)->Create(2, 2, kRgb24));
}

// The color word is read by format. RGB stores its low byte, blue, first, while CMYK stores its
// high byte first. Masks take the top byte, and a one-bit mask gets 1 even from an alpha of 1.
// Eight-bit gray keeps the low byte, which CMYK gray inverts, so 5 becomes 250.
TEST(Clear, FillsEachFormatInItsOwnWayAndSparesThePlane) {
  const std::tuple<Format, uint32_t, Bytes> cases[] = {
      {kRgb24, 0xFF808080, {0x80, 0x80, 0x80}},
      {kRgb24Alpha, 0x00102030, {0x30, 0x20, 0x10}},
      {kArgb32, 0x40102030, {0x30, 0x20, 0x10, 0x40}},
      {kCmyk32, 0x11223344, {0x11, 0x22, 0x33, 0x44}},
      {kMask8, 0x7F000000, {0x7F}},
      {kMask1, 0x01000000, {1}},
      {kMask1, 0x00FFFFFF, {0}},
      {kIndexed8, 0xFF000042, {0x42}},
      {kCmykIndexed8, 0x00000005, {250}},
      {kIndexed1, 0xFFFFFFFF, {1}},
      {kIndexed1, 0xFFFFFFFE, {0}},
      {kCmykIndexed1, 0x000000FF, {0}},
      {kCmykIndexed1, 0x00000000, {1}},
  };
  Random random;
  for (const auto& [format, color, pixel] : cases) {
    TightBitmap bitmap(5, 3, ImageKind{format}, random);
    bitmap.Clear(color);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), pixel) << format;
    EXPECT_EQ(PixelAt(bitmap, 4, 2), pixel) << format;
  }
  TightBitmap translucent(2, 1, kRgb24Alpha, {}, {7, 8});
  translucent.Clear(kOpaqueWhite);
  EXPECT_THAT(PixelsOf(*translucent.GetAlphaMask()), ElementsAre(7, 8));
}

TEST(Palette, IsSearchedInOrderAndCompletedWithDefaults) {
  TightBitmap bitmap(1, 1, kIndexed8);
  // Color 6 is there twice and the first index wins. Entries past the third come from the gray
  // ramp, so 200 gives 0xC8 in each channel.
  ASSERT_TRUE(bitmap.SetPalette(std::vector<uint32_t>{5, 6, 6}));
  EXPECT_EQ(bitmap.PaletteIndexOf(6), 1);
  EXPECT_EQ(bitmap.PaletteIndexOf(7), -1);
  EXPECT_EQ(bitmap.PaletteColor(200), 0xFFC8C8C8);
  bitmap.SetPalette({});
  EXPECT_EQ(bitmap.PaletteColor(1), 0xFF010101);

  TightBitmap bits(1, 1, kCmykIndexed1);
  EXPECT_EQ(bits.PaletteColor(0), 255u);
  EXPECT_EQ(bits.PaletteColor(1), 0u);
  // A one-bit image keeps only the first two of these entries. Color 1234 equals neither of them,
  // and clearing with it sets the bits.
  bits.SetPalette(std::vector<uint32_t>(256, 9));
  EXPECT_EQ(bits.GetPalette().size(), 2u);
  bits.Clear(1234);
  EXPECT_THAT(PixelAt(bits, 0, 0), ElementsAre(1));
}

// The corner is first cut to the source, leaving the 2 by 1 area with 5 and 6. The whole 3 by 2
// source does not fit, and its refusal leaves the plane alone. A null source makes the plane
// opaque.
TEST(LoadAlphaMask, TakesExactlyAnAreaOfItsOwnSize) {
  const TightBitmap source(3, 2, kMask8, {1, 2, 3, 4, 5, 6});
  TightBitmap bitmap(2, 1, kRgb24Alpha);
  const CKW_Rect corner{1, 1, 9, 9};
  ASSERT_TRUE(bitmap.LoadAlphaMask(&source, &corner));
  EXPECT_FALSE(bitmap.LoadAlphaMask(&source));
  EXPECT_THAT(PixelsOf(*bitmap.GetAlphaMask()), ElementsAre(5, 6));
  ASSERT_TRUE(bitmap.LoadAlphaMask(nullptr));
  EXPECT_THAT(PixelsOf(*bitmap.GetAlphaMask()), ElementsAre(255, 255));
  EXPECT_FALSE(TightBitmap(3, 2, kArgb32).LoadAlphaMask(&source));
}

// The source is 6 by 5 and the destination 10 by 10. Cutting one side moves the other with it: a
// left of -2 becomes 0, x becomes 2, and only 4 source columns remain. If nothing is left, all six
// numbers are zero, also for extreme input.
TEST(ClipTransferArea, KeepsWhatLiesInSourceDestinationAndRegion) {
  const TightBitmap dest(10, 10, kMask8);
  const auto clip = [&](TransferArea area, const CKW_ClipRegion* region = nullptr) {
    const auto [left, top, width, height, x, y] = dest.ClipTransferArea(area, 6, 5, region);
    return std::vector{left, top, width, height, x, y};
  };
  const CKW_ClipRegion region({3, 2, 5, 30});
  EXPECT_THAT(clip({-2, 7, 9, 9, 0, 0}), ElementsAre(0, 7, 4, 3, 2, 0));
  EXPECT_THAT(clip({1, 1, 4, 4, -3, 3}), ElementsAre(4, 1, 1, 2, 0, 3));
  EXPECT_THAT(clip({1, 1, 9, 9, 0, 0}, &region), ElementsAre(3, 2, 2, 4, 2, 1));
  EXPECT_THAT(clip({2, 2, INT_MAX, INT_MAX, 1, 1}), ElementsAre(2, 2, 5, 4, 1, 1));
  EXPECT_THAT(clip({INT_MIN, 0, INT_MAX, 1, INT_MAX, 0}), testing::Each(0));
  EXPECT_THAT(clip({10, 0, 1, 1, 0, 0}), testing::Each(0));
}

TEST(ScaleRow, PicksColumnsWithoutOverflowAndExpandsPalettes) {
  Bytes out(4);
  TightBitmap indexed(2, 1, kIndexed8, {0, 1});
  indexed.SetPalette(std::vector<uint32_t>{0xFF010203, 0xFF040506});
  // Asks for column 1 of a mirrored row of 4, which is column 2 unmirrored and so source pixel 1.
  // Its color is written blue first, and the fourth byte stays untouched.
  indexed.ScaleRow(0, out.data(), 24, 4, true, 1, 1);
  EXPECT_THAT(out, ElementsAre(6, 5, 4, 0));

  TightBitmap wide(100'000, 1, kMask1);
  SetBit(wide.GetWritableRow(0), 99'999, true);
  // Doubles the row and takes its last four columns, which come from source pixels 99,998 and
  // 99,999, twice each. The product 199,996 x 100,000 does not fit in 32 bits.
  wide.ScaleRow(0, out.data(), 8, 200'000, false, 199'996, 4);
  EXPECT_THAT(out, ElementsAre(0, 0, 255, 255));
}

using PositionMap = std::function<std::pair<int, int>(int x, int y)>;

// The map leads from a position in the copy back to the one in the source. Returning void is
// required by the ASSERT macros, which leave the function at the first wrong pixel.
void ExpectRearranged(const std::unique_ptr<CKW_DIBitmap>& copy, int width, int height,
                      const CKW_DIBSource& source, const PositionMap& source_position) {
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(std::tuple(copy->GetWidth(), copy->GetHeight(), copy->GetFormat()),
            std::tuple(width, height, source.GetFormat()));
  EXPECT_TRUE(std::ranges::equal(copy->GetPalette(), source.GetPalette()));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [column, row] = source_position(x, y);
      ASSERT_EQ(PixelAt(*copy, x, y), PixelAt(source, column, row)) << x << ", " << y;
      ASSERT_EQ(AlphaAt(*copy, x, y), AlphaAt(source, column, row)) << x << ", " << y;
    }
  }
}

TEST(Clones, MoveEveryPixelAndItsAlpha) {
  Random random;
  for (const ImageKind kind : AllImageKinds()) {
    SCOPED_TRACE(kind);
    const TightBitmap bitmap(19, 11, kind, random);
    const StreamedSource source(bitmap);
    // In one-bit images, 0 and 8 start on a byte boundary while 3 and 17 need the bits shifted.
    // The clip reaches past the image and is cut to it.
    for (const int left : {0, 3, 8, 17}) {
      const CKW_Rect clip{left, 2, 40, 40};
      ExpectRearranged(source.Clone(&clip), 19 - left, 9, bitmap,
                       [=](int x, int y) { return std::pair(x + left, y + 2); });
    }
    for (const bool across : {false, true}) {
      for (const bool down : {false, true}) {
        ExpectRearranged(source.FlipClone(across, down), 19, 11, bitmap, [=](int x, int y) {
          return std::pair(across ? 18 - x : x, down ? 10 - y : y);
        });
        // The clip applies to the transposed picture, which is 11 wide and 19 high, so 9 by 16
        // remains. Its x selects source rows and its y source columns.
        const CKW_Rect clip{1, 3, 10, 40};
        ExpectRearranged(source.TransposedClone(across, down, &clip), 9, 16, bitmap,
                         [=](int x, int y) {
                           return std::pair(down ? 18 - (y + 3) : y + 3, across ? 9 - x : x + 1);
                         });
      }
    }
  }
}

TEST(Clones, AreNullForAnEmptyAreaOrABrokenSource) {
  const TightBitmap bitmap(4, 4, kArgb32);
  const CKW_Rect outside{4, 0, 8, 4};
  EXPECT_EQ(bitmap.Clone(&outside), nullptr);
  EXPECT_EQ(bitmap.TransposedClone(false, false, &outside), nullptr);
  EXPECT_EQ(CKW_DIBitmap().Clone(), nullptr);

  StreamedSource source(bitmap);
  // One unreadable line must spoil the whole result, not just leave a gap in it.
  source.broken_line = 2;
  EXPECT_EQ(source.Clone(), nullptr);
  EXPECT_EQ(source.FlipClone(true, false), nullptr);
  EXPECT_EQ(source.TransposedClone(true, false), nullptr);
  EXPECT_EQ(source.ExtractAlphaMask(), nullptr);
  EXPECT_EQ(source.ConvertedCopy(kRgb24), nullptr);
  EXPECT_EQ(source.ConvertedCopy(kIndexed8), nullptr);
  EXPECT_EQ(source.StretchedCopy(2, 2), nullptr);
  EXPECT_FALSE(TightBitmap(4, 4, kRgb24).CompositeSource(0, 0, 4, 4, source, 0, 0));
}

TEST(ExtractAlphaMask, TakesTheFourthBytesOfTheArea) {
  const TightBitmap bitmap(2, 2, kArgb32, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4});
  const CKW_Rect column{1, 0, 2, 2};
  EXPECT_TRUE(SameImage(bitmap.ExtractAlphaMask(&column).get(), TightBitmap(1, 2, kMask8, {2, 4})));
  EXPECT_EQ(TightBitmap(2, 2, kRgb24).ExtractAlphaMask(), nullptr);
}

// Rows of 8 bytes are already padded and can be shared. Rows of 7 have to be copied to reach a
// pitch of 8, and a streamed source is copied too.
TEST(BitmapView, SharesRowsOnlyAtTheDefaultPitch) {
  Random random;
  const TightBitmap aligned(8, 3, {kIndexed8Alpha, true}, random);
  const TightBitmap unaligned(7, 3, {kIndexed8Alpha, true}, random);
  const StreamedSource streamed(aligned);
  for (const CKW_DIBSource* source :
       std::initializer_list<const CKW_DIBSource*>{&aligned, &unaligned, &streamed}) {
    const CKW_BitmapView view(*source);
    ASSERT_TRUE(SameImage(view.Get(), *source));
    EXPECT_EQ(view.Get()->GetPitch(), 8);
    EXPECT_EQ(view.Get()->GetPixelBuffer() == source->GetPixelBuffer(), source == &aligned);
  }
}

// The refused second image also drops the first, which was begun successfully.
TEST(BitmapStorer, HoldsNothingAfterARefusedImage) {
  CKW_BitmapStorer storer;
  ASSERT_TRUE(storer.BeginImage(1, 1, kMask8, {}));
  EXPECT_FALSE(storer.BeginImage(0, 1, kMask8, {}));
  EXPECT_EQ(storer.Detach(), nullptr);
}

TEST(ClipRegion, MaskLivesUntilItsLastReference) {
  SharedBitmapRef mask = CKW_SharedBitmap::New();
  ASSERT_TRUE(mask->Create(3, 1, kMask8));
  // The reference is moved in, so after the reset only the one held below keeps the mask alive.
  auto region = std::make_unique<CKW_ClipRegion>(CKW_Rect{0, 0, 3, 1}, std::move(mask));
  const SharedBitmapRef held = region->GetMask();
  region.reset();
  EXPECT_EQ(held->GetWidth(), 3);
}

TEST(FixedMatrix, RoundsHalvesAwayFromZero) {
  CKW_FixedMatrix fixed;
  // With 8 fraction bits, values are multiplied by 256: 10.25 becomes 2624, and half a unit
  // becomes 1 or -1 by its sign.
  fixed.SetFromMatrix({1, 0.5f / 256, -0.5f / 256, 0.4f / 256, 10.25f, -3}, 8);
  const auto [a, b, c, d, e, f, one] = fixed;
  EXPECT_THAT((std::vector{a, b, c, d, e, f, one}), ElementsAre(256, 1, -1, 0, 2624, -768, 256));
}

}  // namespace
