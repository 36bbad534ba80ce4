/*
 * Draws with the real compositor and with the one-pixel model from identical random starting
 * bytes, then demands identical bitmaps. The Matrix fixture runs this over formats, blend types,
 * clips, byte orders and transforms, where a refused draw must also leave the destination alone.
 * The remaining tests pin down what agreement with a model cannot show: literal values, row
 * offsets, drawing a bitmap onto itself, and which calls report success or refusal.
 */
#include <gmock/gmock.h>

#include "graphics/bitmap/clip_region.h"
#include "graphics/composite/line_compositor.h"
#include "graphics/convert/channel_plane.h"
#include "tests/pixels/color_model.h"
#include "tests/pixels/composite_model.h"

namespace {

using enum KW_BitmapFormatCode;
using enum KW_BlendType;
using testing::ElementsAre;

// The area starts at odd columns, and ends with the last byte of source, destination and clip.
constexpr int kSourceLeft = 3;
constexpr int kDestLeft = 5;
// Column 0 of the clip lies under destination column 4, so the first pixel drawn, at column 5,
// reads clip index 1. The three offsets differ so that mixing them up shows.
constexpr int kClipLeft = 4;

class Matrix : public testing::Test {
 protected:
  // Every combination of clip, byte order and transform, and for a mask of its colour.
  void Sweep(const TightBitmap& source, std::span<const KW_BlendType> blend_types) {
    std::vector<std::pair<uint32_t, int32_t>> colors = {{0, 0}};
    if (source.IsMask()) {
      // With a zero flag the top byte is the alpha, here 0xFF and 0x90. With a non-zero flag the
      // whole word is ink and the alpha is the flag's low byte, here 0xFF and 0x55.
      colors = {{0xFFC83214, 0}, {0x9014C864, 0}, {0x20A0F030, 0x1FF}, {0x00F04080, 0x8055}};
    }
    for (const Format dest_format : AllFormats()) {
      for (const auto& [color, alpha_flag] : colors) {
        // The channel count comes from an actual colour, because an indexed source yields gray or
        // palette colours depending on whether it has a palette.
        const size_t channels = !source.IsMask() ? ColorAt(source, 0, 0).size()
                                : alpha_flag     ? 4
                                                 : 3;
        KW_IccTransform* transform = engine_.Transform(channels, ChannelsOf(dest_format));
        for (const KW_BlendType blend_type : blend_types) {
          // Bit 0 switches the clip on, bit 1 red-first order and bit 2 the transform, so 5 means
          // clip and transform. After a failure the loop stops, which keeps the report to the
          // first bad combination.
          for (int options = 0; options < 8 && !HasFailure(); ++options) {
            Check({&source, dest_format, blend_type, (options & 1) != 0, (options & 2) != 0,
                   options & 4 ? transform : nullptr, color, alpha_flag});
          }
        }
      }
    }
  }

  void Check(const CompositeCase& test) {
    const int width = test.source->GetWidth() - kSourceLeft;
    const int height = test.source->GetHeight();
    TightBitmap dest(kDestLeft + width, height, ImageKind{test.dest_format}, random_);
    // The copy is taken before anything is drawn, so bytes outside the area, and bytes the model
    // leaves alone, can be compared as well.
    TightBitmap expected(dest);
    const TightBitmap clip(dest.GetWidth() - kClipLeft, height, ImageKind{kMask8}, random_);
    const bool served = ModelServes(test);
    // For a refused combination `expected` stays untouched, so the comparison below also proves
    // that the refusal wrote nothing.
    for (int y = 0; served && y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ModelComposite(test, expected, kDestLeft + x, kSourceLeft + x, y,
                       test.has_clip ? clip.GetRowData(y)[kDestLeft - kClipLeft + x] : 255);
      }
    }

    const bool drawn = Draw(test, dest, clip);
    const testing::AssertionResult same = SameImage(&dest, expected);
    EXPECT_TRUE(drawn == served && same)
        << ImageKind{test.source->GetFormat(), test.source->HasPalette()} << " onto "
        << test.dest_format << ", blend " << static_cast<int>(test.blend_type) << ", clip "
        << test.has_clip << ", red first " << test.rgb_byte_order << ", transform "
        << test.transform << ", alpha flag " << test.alpha_flag << ": drawn " << drawn << ", "
        << same.message();
  }

  static bool Draw(const CompositeCase& test, CKW_DIBitmap& dest, const CKW_DIBitmap& clip) {
    SharedBitmapRef mask = test.has_clip ? CKW_SharedBitmap::New() : nullptr;
    if (mask) {
      mask->Create(clip.GetWidth(), clip.GetHeight(), kMask8, clip.GetPixelBuffer(),
                   clip.GetPitch());
    }
    // The box is as large as the clip bitmap, since a mask smaller than its box is refused.
    // Without a mask the region still clips, to the rectangle alone.
    const CKW_ClipRegion region({kClipLeft, 0, dest.GetWidth(), dest.GetHeight()}, std::move(mask));
    const StreamedSource source(*test.source);
    // An oversized extent leaves it to the compositor to cut the area down to the bitmaps and the
    // clip box.
    constexpr int kAll = 9999;
    return source.IsMask()
               ? dest.CompositeColorMask(kDestLeft, 0, kAll, kAll, source, test.mask_color,
                                         kSourceLeft, 0, test.blend_type, &region,
                                         test.rgb_byte_order, test.alpha_flag, test.transform)
               : dest.CompositeSource(kDestLeft, 0, kAll, kAll, source, kSourceLeft, 0,
                                      test.blend_type, &region, test.rgb_byte_order,
                                      test.transform);
  }

  ColorEngine engine_;
  Random random_;
};

TEST_F(Matrix, EveryCombinationEqualsTheModel) {
  std::vector<KW_BlendType> blend_types = {kHue, kSaturation, kColor, kLuminosity};
  for (int type = 0; type <= 12; ++type) blend_types.push_back(KW_BlendType{type});
  // Being above 20, this type takes the same branches of the model as the hue and luminosity
  // group.
  blend_types.push_back(KW_BlendType{25});
  for (const ImageKind kind : AllImageKinds()) {
    Sweep(TightBitmap(kSourceLeft + 23, 2, kind, random_), blend_types);
  }
}

// Long enough for several batches, and a whole number of vectors.
TEST_F(Matrix, LongRowsEqualTheModel) {
  for (const ImageKind kind : AllImageKinds()) {
    // The drawn width of 2064 is 129 * 16, leaving no remainder, whereas the 23 columns of the
    // sweep do leave one.
    const TightBitmap source(kSourceLeft + 2064, 1, kind, random_);
    for (const Format dest_format : {kRgb24, kRgb32, kArgb32, kRgb24Alpha, kIndexed8Alpha}) {
      for (const bool has_clip : {false, true}) {
        Check({&source, dest_format, kNormal, has_clip, false, nullptr, 0xC0102030});
        Check({&source, dest_format, kMultiply, has_clip, false, nullptr, 0xFF102030});
      }
    }
  }
}

// Stretches that are wholly covered or uncovered take short cuts, which one odd pixel must end.
TEST_F(Matrix, EvenCoverageEqualsTheModel) {
  constexpr int kSide = 40;
  for (const Format format : {kArgb32, kRgb24Alpha, kMask8}) {
    for (const uint8_t level : {uint8_t{0}, uint8_t{255}}) {
      TightBitmap source(kSide, kSide, ImageKind{format}, random_);
      const ChannelPlane<CKW_DIBitmap> alpha = AlphaPlaneOf<CKW_DIBitmap>(source);
      FillPlane(alpha, level);
      const int step = BytesPerPixel(alpha.image.GetFormat());
      // One pixel on the diagonal breaks each row. Drawing starts at column 3, so rows 0 to 2 stay
      // even throughout, and rows 3 to 39 have the break at drawn columns 0 to 36, once at each
      // position. Step and offset reach the alpha both inside a pixel and in a plane of its own.
      for (int i = 0; i < kSide; ++i) alpha.image.GetWritableRow(i)[i * step + alpha.offset] = 100;
      for (const Format dest_format : {kRgb24, kRgb32, kArgb32}) {
        for (const KW_BlendType blend_type : {kNormal, kMultiply}) {
          Check({&source, dest_format, blend_type, false, false, nullptr, 0xFF102030});
        }
      }
    }
  }
}

// The column is the source alpha and the row the destination alpha, so 65536 pixels hold each pair
// once: pixel 100 * 256 + 128 draws alpha 128 over alpha 100. Indexing the buffer directly needs
// rows without padding.
TEST_F(Matrix, EveryPairOfAlphasEqualsTheModel) {
  TightBitmap source(256, 256, ImageKind{kArgb32}, random_);
  TightBitmap dest(256, 256, ImageKind{kArgb32}, random_);
  for (int i = 0; i < 256 * 256; ++i) {
    source.GetPixelBuffer()[i * 4 + 3] = static_cast<uint8_t>(i);
    dest.GetPixelBuffer()[i * 4 + 3] = static_cast<uint8_t>(i >> 8);
  }
  TightBitmap expected(dest);
  for (int i = 0; i < 256 * 256; ++i) {
    ModelComposite({&source, kArgb32}, expected, i % 256, i % 256, i / 256, 255);
  }
  ASSERT_TRUE(dest.CompositeSource(0, 0, 256, 256, source, 0, 0));
  EXPECT_TRUE(SameImage(&dest, expected));
}

// Half-covering red over white leaves 255 * 127 / 255 = 127 in blue and green. Multiplying onto
// alpha 0 must ignore the hidden green. Red is 76 as gray, which luminosity stores and hue
// discards in favour of the old 9. No ink at all is stored as 0 in inverted gray, whatever was
// there before.
TEST(Composite, GivesTheValuesWorkedOutByHand) {
  const struct {
    TightBitmap source;
    TightBitmap dest;
    KW_BlendType blend_type;
    Bytes expected;
  } cases[] = {
      {{1, 1, kArgb32, {0, 0, 255, 128}},
       {1, 1, kRgb24, {255, 255, 255}},
       kNormal,
       {127, 127, 255}},
      {{1, 1, kArgb32, {9, 8, 7, 255}}, {1, 1, kArgb32, {1, 2, 3, 100}}, kNormal, {9, 8, 7, 255}},
      {{1, 1, kRgb24, {255, 0, 0}}, {1, 1, kArgb32, {0, 255, 0, 0}}, kMultiply, {255, 0, 0, 255}},
      {{1, 1, kRgb24, {0, 0, 255}}, {1, 1, kIndexed8, {9}}, kLuminosity, {76}},
      {{1, 1, kRgb24, {0, 0, 255}}, {1, 1, kIndexed8, {9}}, kHue, {9}},
      {{1, 1, kArgb32, {0, 0, 0, 128}}, {1, 1, kMask8, {128}}, kNormal, {192}},
      {{1, 1, kCmyk32, {128, 0, 0, 0}}, {1, 1, kCmyk32, {128, 0, 0, 9}}, kMultiply, {192, 0, 0, 9}},
      {{1, 1, kCmyk32, {0, 0, 0, 0}}, {1, 1, kCmykIndexed8, {9}}, kNormal, {0}},
      {{1, 1, kCmykIndexed8, {200}}, {1, 1, kCmykIndexed8, {9}}, kNormal, {200}},
  };
  for (const auto& test : cases) {
    TightBitmap dest(test.dest);
    EXPECT_TRUE(dest.CompositeSource(0, 0, 1, 1, test.source, 0, 0, test.blend_type));
    EXPECT_EQ(PixelsOf(dest), test.expected) << test.source.GetFormat() << " " << dest.GetFormat();
  }
}

// Destination rows 3 and 4 take source rows 1 and 2, and clip rows 1 and 2 because the box starts
// at row 2. The alphas are therefore 20 * 255 / 255 = 20 and 200 * 51 / 255 = 40.
TEST(Composite, ReadsEachPlaneAndTheClipAtTheirOwnRows) {
  const TightBitmap source(1, 3, kIndexed8Alpha, {1, 2, 3}, {10, 20, 200});
  TightBitmap dest(1, 5, kIndexed8Alpha, {}, Bytes(5, 0));
  Bytes clip = {0, 255, 51};
  SharedBitmapRef mask = CKW_SharedBitmap::New();
  ASSERT_TRUE(mask->Create(1, 3, kMask8, clip.data(), 1));
  const CKW_ClipRegion region({0, 2, 1, 5}, std::move(mask));
  ASSERT_TRUE(dest.CompositeSource(0, 3, 1, 2, source, 0, 1, kNormal, &region));
  EXPECT_TRUE(
      SameImage(&dest, TightBitmap(1, 5, kIndexed8Alpha, {0, 0, 0, 2, 3}, {0, 0, 0, 20, 40})));
}

// Row 0 lands on row 1, which is then read for row 2, giving 1, 1, 1. Going bottom-up would give
// 1, 1, 2.
TEST(Composite, GoesTopDownOverItself) {
  TightBitmap bitmap(1, 3, kIndexed8, {1, 2, 3});
  ASSERT_TRUE(bitmap.CompositeSource(0, 1, 1, 2, bitmap, 0, 0));
  EXPECT_THAT(PixelsOf(bitmap), ElementsAre(1, 1, 1));
}

// An area that clips away to nothing, or a colour with no alpha, counts as success. False is kept
// for a source of the wrong kind, an empty destination and a clip mask smaller than its box.
TEST(Composite, TellsNothingToDrawFromCannotDraw) {
  const TightBitmap image(2, 2, kRgb24, Bytes(12, 9));
  const TightBitmap mask(2, 2, kMask8, Bytes(4, 255));
  TightBitmap dest(2, 2, kArgb32);
  EXPECT_TRUE(dest.CompositeSource(2, 0, 2, 2, image, 0, 0));
  EXPECT_TRUE(dest.CompositeSource(0, 0, 2, 2, image, 0, -2));
  EXPECT_TRUE(dest.CompositeColorMask(0, 0, 2, 2, mask, 0x00FFFFFF, 0, 0));
  EXPECT_TRUE(dest.CompositeColorMask(0, 0, 2, 2, mask, ~0u, 0, 0, kNormal, nullptr, false,
                                      kCmykColorFlag));

  EXPECT_FALSE(dest.CompositeSource(0, 0, 2, 2, mask, 0, 0));
  EXPECT_FALSE(dest.CompositeColorMask(0, 0, 2, 2, image, kOpaqueWhite, 0, 0));
  EXPECT_FALSE(CKW_DIBitmap().CompositeSource(0, 0, 2, 2, image, 0, 0));
  SharedBitmapRef too_small = CKW_SharedBitmap::New();
  ASSERT_TRUE(too_small->Create(2, 1, kMask8));
  const CKW_ClipRegion region({0, 0, 2, 2}, std::move(too_small));
  EXPECT_FALSE(dest.CompositeSource(0, 0, 2, 2, image, 0, 0, kNormal, &region));
  // None of the calls above, successful or refused, may have touched the 2 * 2 * 4 bytes.
  EXPECT_EQ(PixelsOf(dest), Bytes(16, 0));
}

// The same bitmap plays both parts: read, its pixels have alpha 255; written, there is nowhere to
// store the alpha, so the call fails.
TEST(Composite, AMissingPlaneIsOpaqueInASourceAndRefusedInADestination) {
  TightBitmap planeless(1, 1, kRgb24Alpha, {1, 2, 3});
  planeless.DropPlane();
  TightBitmap dest(1, 1, kArgb32);
  ASSERT_TRUE(dest.CompositeSource(0, 0, 1, 1, planeless, 0, 0));
  EXPECT_THAT(PixelsOf(dest), ElementsAre(1, 2, 3, 255));
  EXPECT_FALSE(planeless.CompositeSource(0, 0, 1, 1, dest, 0, 0));
}

TEST(LineCompositor, WritesNothingForAWidthBelowOne) {
  CKW_LineCompositor compositor;
  ASSERT_TRUE(compositor.Prepare({.dest_format = kRgb24, .source_format = kRgb24}));
  Bytes dest(3);
  // The temporary source row lives until the end of this statement, long enough for the call. A
  // width of -1 must not be taken for a huge count.
  compositor.CompositeRgbRow(dest.data(), Bytes(3, 9).data(), -1, nullptr, nullptr, nullptr);
  EXPECT_EQ(dest, Bytes(3));
}

}  // namespace
