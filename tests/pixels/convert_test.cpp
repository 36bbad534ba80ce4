/*
 * Checks conversion between bitmap formats, and the copying and filling of areas and channels,
 * against colours computed one pixel at a time. For each pair of formats, IsConvertible predicts
 * whether conversion must succeed and ExpectedColor what each pixel must show; CheckConversion
 * compares three ways of converting with both. Later tests use small literal bitmaps for what the
 * prediction leaves out: the order and choice of palette colours, clipping, widening of formats,
 * header words and flag words.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "graphics/convert/bitmap_info.h"
#include "graphics/convert/convert_pixels.h"
#include "graphics/convert/resolve_color.h"
#include "tests/pixels/color_model.h"

namespace {

using enum KW_BitmapFormatCode;
using enum KW_ColorChannel;
using testing::ElementsAre;

// The channels of the colours that the target holds, in its pixels or in its palette.
size_t TargetChannels(Format target) {
  // An indexed target counts its palette's channels here, 3 or 4, while ChannelsOf sees its single
  // bytes as gray.
  if (IsMaskFormat(target)) return 1;
  return IsCmykFormat(target) ? 4 : 3;
}

// The order matters: an unchanged format without a transform is a plain copy and works even for
// 1-bit targets, which are refused otherwise. RGB reaches CMYK only through a transform. The last
// line concerns indexed targets and sources without a palette, where 1-bit sources and CMYK
// colours into a CMYK palette are refused.
bool IsConvertible(const CKW_DIBSource& source, Format target, bool has_transform) {
  if (target == source.GetFormat() && !has_transform) return true;
  if (BitsPerPixel(target) == 1) return false;
  const size_t channels = ColorAt(source, 0, 0).size();
  if (channels == 3 && IsCmykFormat(target) && !has_transform) return false;
  if (!IsIndexedFormat(target) || source.HasPalette()) return true;
  return source.GetBpp() != 1 && !(channels == 4 && IsCmykFormat(target));
}

// What a pixel must show after the conversion, for an image of fewer than 256 colours.
Bytes ExpectedColor(const CKW_DIBSource& source, int x, int y, Format target,
                    const KW_IccTransform* transform) {
  Bytes color = ColorAt(source, x, y);
  // Gray pixels are expected to bypass the transform. An indexed target then holds gray levels
  // rather than palette colours, hence ChannelsOf.
  if (color.size() == 1) return ConvertedColor(color, ChannelsOf(target), nullptr);
  if (IsIndexedFormat(target) && source.GetBpp() > 8) {
    // CMYK becomes RGB before the colours are reduced, and the exchange uses the transform up so
    // that it is not applied again below. For RGB sources it is applied after the reduction.
    // Masking keeps the upper four bits, so 0x5A becomes 0x50.
    if (color.size() == 4) color = ConvertedColor(color, 3, std::exchange(transform, nullptr));
    for (uint8_t& channel : color) channel &= 0xF0;
  }
  return ConvertedColor(color, TargetChannels(target), transform);
}

void ExpectConverted(const CKW_DIBitmap& result, const CKW_DIBSource& source, int left,
                     const KW_IccTransform* transform) {
  const Format target = result.GetFormat();
  const bool is_clone = target == source.GetFormat() && !transform;
  ASSERT_EQ(result.GetWidth(), source.GetWidth() - left);
  ASSERT_EQ(result.GetAlphaMask() != nullptr, HasAlphaPlane(target));
  for (int y = 0; y < result.GetHeight(); ++y) {
    for (int x = 0; x < result.GetWidth(); ++x) {
      ASSERT_EQ(ColorAt(result, x, y), ExpectedColor(source, left + x, y, target, transform));
      ASSERT_EQ(AlphaAt(result, x, y), result.HasAlpha() ? AlphaAt(source, left + x, y) : 255);
      // A real conversion fills the unused fourth byte with 0xFF, but a clone keeps whatever the
      // source had there.
      if (target == kRgb32 && !is_clone) {
        ASSERT_EQ(PixelAt(result, x, y)[3], 0xFF);
      }
    }
  }
}

void CheckConversion(const TightBitmap& source, Format target, KW_IccTransform* transform) {
  // Starting at column 3 makes a 1-bit source begin in the middle of a byte.
  const CKW_Rect clip{3, 0, source.GetWidth(), source.GetHeight()};
  const auto whole = StreamedSource(source).ConvertedCopy(target, nullptr, transform);
  const auto part = source.ConvertedCopy(target, &clip, transform);
  TightBitmap in_place(source);
  const bool converted = in_place.ConvertInPlace(target, transform);

  // All three ways must agree on refusing, and a failed conversion in place has to leave the
  // bitmap as it was.
  if (!IsConvertible(source, target, transform)) {
    EXPECT_FALSE(whole || part || converted);
    EXPECT_TRUE(SameImage(&in_place, source));
    return;
  }
  ASSERT_TRUE(whole && part && converted);
  ASSERT_EQ(whole->GetFormat(), target);
  ExpectConverted(*whole, source, 0, transform);
  ExpectConverted(*part, source, clip.left, transform);
  EXPECT_TRUE(SameImage(&in_place, *whole));
}

TEST(Conversion, EveryPairOfFormatsEqualsTheModel) {
  ColorEngine engine;
  Random random;
  for (const ImageKind kind : AllImageKinds()) {
    // 13 * 3 = 39 pixels stay below 256 colours, so a palette can hold each reduced colour and
    // ExpectedColor needs no nearest match. The odd width ends 1-bit rows inside a byte.
    const TightBitmap source(13, 3, kind, random);
    for (const Format target : AllFormats()) {
      SCOPED_TRACE(testing::Message() << kind << " to " << target);
      CheckConversion(source, target, nullptr);
      SCOPED_TRACE("with a transform");
      CheckConversion(source, target,
                      engine.Transform(ColorAt(source, 0, 0).size(), TargetChannels(target)));
    }
  }
}

TEST(Conversion, LongRowsPassThroughTheTransformWhole) {
  ColorEngine engine;
  Random random;
  CheckConversion(TightBitmap(1500, 1, ImageKind{kArgb32}, random), kRgb32, engine.Transform(3, 3));
}

// A transform for four channels given an RGB source must not make the copy fail; the resulting
// values are left open. The second transform is fetched before `no_codecs` exists, after which the
// conversion ignores it and equals the source.
TEST(Conversion, ATransformIsIgnoredWithoutCodecsAndHarmlessWhenMismatched) {
  ColorEngine engine;
  Random random;
  const TightBitmap source(5, 1, ImageKind{kRgb24}, random);
  TightBitmap gray(5, 1, kMask8);
  EXPECT_TRUE(gray.CopyArea(0, 0, 5, 1, source, 0, 0, engine.Transform(4, 4)));

  KW_IccTransform* transform = engine.Transform(3, 3);
  const CodecAccess no_codecs;
  EXPECT_TRUE(SameImage(source.ConvertedCopy(kRgb24, nullptr, transform).get(), source));
}

// No ink becomes opaque white and full ink opaque black. Entries beyond the two of the source stay
// 0.
TEST(Conversion, PaletteEntriesFromCmykAreOpaque) {
  TightBitmap source(1, 1, kCmykIndexed1);
  source.SetPalette(std::vector<uint32_t>{0, 0xFFFFFFFF});
  const auto result = source.ConvertedCopy(kIndexed8);
  EXPECT_THAT(result->GetPalette().first(3), ElementsAre(kOpaqueWhite, kOpaqueBlack, 0));
}

// Cut to their upper four bits, the six pixels hold A0 B0 C0 three times, 40 50 60 twice and 10 20
// 30 once, which sets the palette order. The converted pixels are the first two, hence indexes 2
// and 0. Counting those two alone would leave out the second entry. Starting at column 2 would
// read past the width of 3, so that call fails.
TEST(Quantizer, OrdersColorsByFrequencyInTheWholeSource) {
  const TightBitmap source(3, 2, kRgb24,
                           {0x1F, 0x2F, 0x3F, 0xA0, 0xB0, 0xC0, 0x41, 0x51, 0x61,  //
                            0xA1, 0xB1, 0xC1, 0xA2, 0xB2, 0xC2, 0x40, 0x50, 0x60});
  Bytes indexes(2);
  std::optional<Palette> palette;
  ASSERT_TRUE(KW_ConvertPixels(kIndexed8, indexes.data(), 2, 2, 1, source, 0, 0, palette, nullptr));
  EXPECT_THAT(indexes, ElementsAre(2, 0));
  EXPECT_THAT(std::span(*palette).first(4),
              ElementsAre(0xFFC0B0A0, 0xFF605040, 0xFF302010, kOpaqueBlack));
  EXPECT_FALSE(
      KW_ConvertPixels(kIndexed8, indexes.data(), 2, 2, 1, source, 2, 0, palette, nullptr));
}

TEST(Quantizer, MapsRareColorsToTheNearestFrequentOne) {
  // Every colour without red twice, then two with red once.
  Bytes pixels;
  // Blue takes the low four bits of `i` and green the next four, so the 256 colours repeat after
  // 256 pixels and fill the palette. The two red ones, seen once, find no entry and fall to the
  // colour with the same blue and green. Pixel 0x5A shows blue 0xA0 and green 0x50.
  for (int i = 0; i < 512; ++i) {
    pixels.insert(pixels.end(), {static_cast<uint8_t>(i << 4), static_cast<uint8_t>(i & 0xF0), 0});
  }
  pixels.insert(pixels.end(), {0x30, 0x70, 0xF0, 0xE0, 0x10, 0x20});
  const auto result = TightBitmap(514, 1, kRgb24, pixels).ConvertedCopy(kIndexed8);
  EXPECT_THAT(ColorAt(*result, 0x5A, 0), ElementsAre(0xA0, 0x50, 0));
  EXPECT_THAT(ColorAt(*result, 512, 0), ElementsAre(0x30, 0x70, 0));
  EXPECT_THAT(ColorAt(*result, 513, 0), ElementsAre(0xE0, 0x10, 0));
}

TEST(CopyArea, ChangesOnlyTheClippedArea) {
  Random random;
  for (const Format format : AllFormats()) {
    const TightBitmap source(12, 3, ImageKind{format}, random);
    const TightBitmap before(14, 4, ImageKind{format}, random);
    TightBitmap dest(before);
    // Starting a row above the bitmap skips source row 0, so destination rows 0 and 1 take source
    // rows 1 and 2. Columns 5 to 13 take source columns 2 to 10. In 1-bit formats this shifts bits
    // within bytes whose other pixels must survive.
    ASSERT_TRUE(dest.CopyArea(5, -1, 99, 99, source, 2, 0));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 14; ++x) {
        const bool inside = x >= 5 && y < 2;
        ASSERT_EQ(PixelAt(dest, x, y),
                  inside ? PixelAt(source, x - 3, y + 1) : PixelAt(before, x, y))
            << format;
      }
    }
  }
}

TEST(CopyArea, ConvertsIntoAnythingWithoutAPalette) {
  const TightBitmap red(2, 1, kRgb24, {9, 9, 9, 0, 0, 255});
  TightBitmap gray(2, 1, kIndexed8, {1, 2});
  ASSERT_TRUE(gray.CopyArea(1, 0, 1, 1, red, 1, 0));
  EXPECT_THAT(PixelsOf(gray), ElementsAre(1, 76));

  TightBitmap argb(1, 1, kArgb32, {1, 2, 3, 4});
  // Bits count from the highest, so 0x10 sets column 3. The copy writes white and keeps the
  // destination's alpha of 4.
  ASSERT_TRUE(argb.CopyArea(0, 0, 1, 1, TightBitmap(8, 1, kMask1, {0x10}), 3, 0));
  EXPECT_THAT(PixelsOf(argb), ElementsAre(255, 255, 255, 4));

  gray.SetPalette(std::vector<uint32_t>{0});
  EXPECT_FALSE(gray.CopyArea(0, 0, 1, 1, red, 0, 0));
  // The area lies outside the bitmap, so nothing needs converting and the palette that caused the
  // refusal above no longer matters.
  EXPECT_TRUE(gray.CopyArea(7, 0, 1, 1, red, 0, 0));
  EXPECT_FALSE(TightBitmap(1, 1, kMask1).CopyArea(0, 0, 1, 1, red, 0, 0));
  EXPECT_FALSE(CKW_DIBitmap().CopyArea(0, 0, 1, 1, red, 0, 0));
}

// A gray 7 becomes three channels before its red is set, and a separate plane's alpha moves into
// the fourth byte. Inverted gray 250 turns into black ink 255 - 250 = 5. A source of another size
// is stretched to fit: two alphas, 10 and 30, shrink to one of 20.
TEST(CopyChannel, ConvertsBothSidesAsNeeded) {
  const struct {
    TightBitmap dest;
    KW_ColorChannel dest_channel;
    TightBitmap source;
    KW_ColorChannel source_channel;
    TightBitmap expected;
  } cases[] = {
      {{1, 1, kIndexed8, {7}},
       kRed,
       {1, 1, kCmyk32, {1, 2, 3, 4}},
       kBlack,
       {1, 1, kRgb24, {7, 7, 4}}},
      {{1, 1, kIndexed8Alpha, {7}, {9}},
       kGreen,
       {1, 1, kIndexed8, {5}},
       kBlue,
       {1, 1, kArgb32, {7, 5, 7, 9}}},
      {{1, 1, kRgb24, {1, 2, 3}},
       kAlpha,
       {1, 1, kMask1, {0}},
       kAlpha,
       {1, 1, kArgb32, {1, 2, 3, 0}}},
      {{1, 1, kCmykIndexed8, {250}},
       kAlpha,
       {1, 1, kArgb32, {1, 2, 3, 4}},
       kAlpha,
       {1, 1, kCmyk32Alpha, {0, 0, 0, 5}, {4}}},
      {{1, 1, kMask1}, kAlpha, {1, 1, kRgb24Alpha, {}, {6}}, kAlpha, {1, 1, kMask8, {6}}},
      {{1, 1, kCmyk32},
       kMagenta,
       {2, 1, kRgb24Alpha, {}, {10, 30}},
       kAlpha,
       {1, 1, kCmyk32, {0, 20, 0, 0}}},
  };
  for (const auto& test : cases) {
    TightBitmap dest(test.dest);
    EXPECT_TRUE(dest.CopyChannel(test.dest_channel, test.source, test.source_channel));
    EXPECT_TRUE(SameImage(&dest, test.expected)) << test.dest.GetFormat();
  }
}

// Masks have no colour channel to read or write, an RGB source has no alpha to give, and black
// exists in CMYK alone.
TEST(CopyChannel, RefusesChannelsThatAreNotThere) {
  TightBitmap rgb(1, 1, kRgb24);
  TightBitmap mask(1, 1, kMask8);
  EXPECT_FALSE(rgb.CopyChannel(kRed, mask, kRed));
  EXPECT_FALSE(mask.CopyChannel(kRed, rgb, kRed));
  EXPECT_FALSE(mask.CopyChannel(kAlpha, rgb, kAlpha));
  EXPECT_FALSE(mask.CopyChannel(kAlpha, rgb, kBlack));
  EXPECT_FALSE(rgb.CopyChannel(kBlack, mask, kAlpha));
  EXPECT_FALSE(rgb.FillChannel(kBlack, 1));
}

// Widening to four bytes per pixel moves the alpha out of the very plane being read. Its 9 must
// still arrive in red, next to the 9 kept as alpha.
TEST(CopyChannel, MayReadTheBitmapsOwnPlane) {
  TightBitmap bitmap(1, 1, kIndexed8Alpha, {7}, {9});
  ASSERT_TRUE(bitmap.CopyChannel(kRed, *bitmap.GetAlphaMask(), kAlpha));
  EXPECT_THAT(PixelsOf(bitmap), ElementsAre(7, 7, 9, 9));
}

// Gray gains a full fourth byte here, where CopyChannel widens it to three bytes. Index 0 of a
// 1-bit CMYK bitmap without a palette is black, so it becomes ink 255 beside the yellow of 50.
TEST(FillChannel, WidensTheBitmapAsNeeded) {
  const std::tuple<TightBitmap, KW_ColorChannel, TightBitmap> cases[] = {
      {{1, 1, kIndexed8, {7}}, kRed, {1, 1, kRgb32, {7, 7, 50, 255}}},
      {{1, 1, kRgb24, {1, 2, 3}}, kBlue, {1, 1, kRgb24, {50, 2, 3}}},
      {{1, 1, kRgb24Alpha, {1, 2, 3}}, kAlpha, {1, 1, kArgb32, {1, 2, 3, 50}}},
      {{1, 1, kCmyk32, {1, 2, 3, 4}}, kAlpha, {1, 1, kCmyk32Alpha, {1, 2, 3, 4}, {50}}},
      {{1, 1, kCmykIndexed1}, kYellow, {1, 1, kCmyk32, {0, 0, 50, 255}}},
      {{1, 1, kMask1}, kAlpha, {1, 1, kMask8, {50}}},
  };
  for (const auto& [before, channel, expected] : cases) {
    TightBitmap bitmap(before);
    EXPECT_TRUE(bitmap.FillChannel(channel, 50));
    EXPECT_TRUE(SameImage(&bitmap, expected)) << before.GetFormat();
  }
}

// Copying into words avoids reading unaligned memory. The length has to be a multiple of 4, as the
// vector is sized by whole words.
std::vector<uint32_t> InfoWords(const CKW_DIBSource& bitmap) {
  const CKW_ByteString info = KW_BuildBitmapInfo(bitmap);
  std::vector<uint32_t> words(info.GetLength() / 4);
  std::memcpy(words.data(), info.c_str(), info.GetLength());
  return words;
}

// The header is 40 bytes, or ten words, and its negative height marks top-down rows. 0x10001 packs
// one plane and one bit per pixel. Two table entries make 12 words, 256 grays make 266, and 24-bit
// pixels need no table.
TEST(BitmapInfo, DescribesTopDownRowsAndTheColorTable) {
  TightBitmap bits(3, 2, kIndexed1);
  EXPECT_THAT(InfoWords(bits), ElementsAre(40, 3, -2, 0x10001, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF));
  bits.SetPalette(std::vector<uint32_t>{5, 6});
  EXPECT_EQ(InfoWords(bits).back(), 6u);
  EXPECT_EQ(InfoWords(TightBitmap(1, 1, kRgb24)).size(), 10u);
  const auto gray = InfoWords(TightBitmap(1, 1, kIndexed8));
  ASSERT_EQ(gray.size(), 266u);
  EXPECT_EQ(gray[10 + 0x42], 0x424242u);
}

// Bits 8 to 15 of the flag mark the colour as CMYK; when they are 0 the word passes unchanged. The
// alpha is then 0xAA from bits 16 to 23 if the top byte is 0, and 0xBB from the low byte if it is
// 1.
TEST(ResolveColor, TakesTheAlphaOfCmykFromTheFlagWord) {
  EXPECT_EQ(KW_ResolveColor(0x12345678, 0x00AA00BB, nullptr), 0x12345678u);
  EXPECT_EQ(KW_ResolveColor(0, 0x00AA01BB, nullptr), 0xAAFFFFFF);
  EXPECT_EQ(KW_ResolveColor(0xFFFFFFFF, 0x01AA01BB, nullptr), 0xBB000000);

  ColorEngine engine;
  // The same word is read in two ways: as ARGB its bytes are blue 0x78, green 0x56 and red 0x34
  // with alpha 0x12; as CMYK all four are inks, starting with cyan 0x12.
  const Bytes rgb = ConvertedColor({0x78, 0x56, 0x34}, 3, engine.Transform(3, 3));
  EXPECT_EQ(KW_ResolveColor(0x12345678, 0, engine.Transform(3, 3)),
            MakeArgb(0x12, rgb[2], rgb[1], rgb[0]));
  const Bytes ink = ConvertedColor({0x12, 0x34, 0x56, 0x78}, 3, engine.Transform(4, 3));
  EXPECT_EQ(KW_ResolveColor(0x12345678, 0x00AA0100, engine.Transform(4, 3)),
            MakeArgb(0xAA, ink[2], ink[1], ink[0]));
}

}  // namespace
