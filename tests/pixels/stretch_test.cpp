/*
 * Checks stretching from the bottom up: first the tables of weights, then the row filters that
 * apply them, then whole stretches and the scaler that can pause. Weights are fixed point, with
 * 65536 standing for one, and a negative destination length mirrors that axis. StretchModel works
 * out single pixels from the same tables with plain arithmetic, and results must equal it byte for
 * byte. It therefore relies on the weight tests, which compare the tables with literal numbers.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "graphics/bitmap/bitmap_storer.h"
#include "graphics/stretch/bitmap_scaler.h"
#include "graphics/stretch/row_filters.h"
#include "tests/pixels/color_model.h"

namespace {

using enum KW_BitmapFormatCode;
using testing::ElementsAre;

// The first source position, then the weights.
std::vector<int> Entry(int dest_length, int source_length, int position, uint32_t flags) {
  // The table covers just the one destination position asked for, while the whole source may be
  // read.
  CKW_ResampleWeights table;
  EXPECT_TRUE(
      table.Build(dest_length, position, position + 1, source_length, 0, source_length, flags));
  const Taps taps = table.At(position);
  std::vector<int> entry = {taps.start};
  entry.insert(entry.end(), taps.weights, taps.weights + taps.count);
  return entry;
}

TEST(Weights, ShrinkByArea) {
  EXPECT_THAT(Entry(2, 4, 0, 0), ElementsAre(0, 32768, 32768));
  // Mirrored, position 0 takes the last two pixels, so the taps start at 2. The bicubic flag
  // changes nothing here, because shrinking averages by area.
  EXPECT_THAT(Entry(-2, 4, 0, KW_ScaleBicubic), ElementsAre(2, 32768, 32768));
  EXPECT_THAT(Entry(1, 3, 0, 0), ElementsAre(0, 21845, 21845, 21845));
  // Position 1 covers 2.5 to 5 in the source: half of pixel 2 and all of pixels 3 and 4. Their
  // shares are 0.5 / 2.5 and twice 1 / 2.5, or 13107 and 26214 after truncation.
  EXPECT_THAT(Entry(4, 10, 1, 0), ElementsAre(2, 13107, 26214, 26214));
  EXPECT_THAT(Entry(-5, 5, 1, 0), ElementsAre(3, 65536));
}

TEST(Weights, EnlargeByTheChosenFilter) {
  EXPECT_THAT(Entry(8, 2, 3, 0), ElementsAre(0, 65536));
  // The centre of position 0 falls at 0.25, before the first pixel's centre at 0.5, so pixel 0
  // gets the whole weight.
  EXPECT_THAT(Entry(4, 2, 0, KW_ScaleBilinear), ElementsAre(0, 65536));
  // The centre falls at 1.5 * 2 / 4 = 0.75, a quarter of the way from pixel 0's centre to pixel
  // 1's, hence three quarters and one quarter.
  EXPECT_THAT(Entry(4, 2, 1, KW_ScaleBilinear), ElementsAre(0, 49152, 16384));
  // With both flags set the weights are the bilinear ones. Mirroring swaps the two shares of the
  // case above.
  EXPECT_THAT(Entry(-4, 2, 1, KW_ScaleBilinear | KW_ScaleBicubic), ElementsAre(0, 16384, 49152));
  // The centre falls at 1.75, so pixels 0 to 3 lie 1.25, 0.25, 0.75 and 1.75 away. The kernel
  // counts in 256ths, and the factor of 256 brings it to the scale of the weights.
  EXPECT_THAT(Entry(8, 4, 3, KW_ScaleBicubic),
              ElementsAre(0, -35 * 256, 228 * 256, 76 * 256, -11 * 256));
  // Taps before the first pixel are added to that pixel: -11 and 76 join its own 228.
  EXPECT_THAT(Entry(8, 4, 0, KW_ScaleBicubic), ElementsAre(0, (-11 + 76 + 228) * 256, -35 * 256));
  // The same happens at the far end: the tap past pixel 3 weighs -35, which leaves 228 - 35 = 193.
  EXPECT_THAT(Entry(8, 4, 6, KW_ScaleBicubic), ElementsAre(1, -11 * 256, 76 * 256, 193 * 256));
  const auto& kernel = KW_CubicKernelTable;
  // The kernel has 256 entries for each source pixel of distance: entry 128 is half a pixel away
  // and weighs 160 / 256, and entry 512 is two pixels away, where it ends at 0.
  EXPECT_THAT((std::vector{kernel[0], kernel[128], kernel[256], kernel[384], kernel[512]}),
              ElementsAre(256, 160, 0, -32, 0));
}

// A table is even when each position averages the same whole number of pixels. Shrinking 21 to 3
// gives boxes of 7 with a weight of 65536 / 7 = 9362, and a stride of -7 when mirrored. Shrinking
// 10 to 4 would need boxes of 2.5.
TEST(Weights, OnlyWholeFactorsAreEven) {
  const struct {
    int dest_length;
    int source_length;
    uint32_t flags;
    std::optional<EvenTaps> even;
  } cases[] = {
      {3, 12, 0, EvenTaps{4, 4, 16384}},
      {-3, 21, KW_ScaleBicubic, EvenTaps{-7, 7, 9362}},
      {2, 512, 0, EvenTaps{256, 256, 256}},
      {2, 514, 0, std::nullopt},  // More taps than an even box may have.
      {4, 10, 0, std::nullopt},
      {5, 5, 0, std::nullopt},
      {4, 2, KW_ScaleBilinear, std::nullopt},
  };
  for (const auto& [dest_length, source_length, flags, even] : cases) {
    CKW_ResampleWeights table;
    ASSERT_TRUE(
        table.Build(dest_length, 0, std::abs(dest_length), source_length, 0, source_length, flags));
    EXPECT_EQ(table.Even().has_value(), even.has_value()) << dest_length << " of " << source_length;
    if (!even || !table.Even()) continue;
    EXPECT_EQ(table.Even()->stride, even->stride);
    EXPECT_EQ(table.Even()->count, even->count);
    EXPECT_EQ(table.Even()->weight, even->weight);
  }

  // Only the last box is cut short, by the end of the pixels that may be read.
  CKW_ResampleWeights cut;
  // Boxes of four over 12 pixels, of which 10 may be read, leave the last box only pixels 8 and 9.
  ASSERT_TRUE(cut.Build(3, 0, 3, 12, 0, 10, 0));
  EXPECT_FALSE(cut.Even());
}

TEST(Weights, RefuseATableThatIsTooLarge) {
  EXPECT_FALSE(CKW_ResampleWeights().Build(INT_MAX, 0, INT_MAX, 10, 0, 10, 0));
}

// Even boxes add the bytes before weighting them, which must give exactly what weighting each
// gives. The even filters get rows of exactly their pixels, so that a sanitizer sees a read past
// them.
TEST(RowFilters, EvenBoxesEqualTheGeneralFilters) {
  constexpr Format kFormats[] = {kMask8, kRgb24, kRgb32, kCmyk32};
  const struct {
    int length;  // Of the destination.
    int clip_begin;
    int clip_end;
  } spans[] = {{1, 0, 1}, {13, 0, 13}, {21, 3, 20}};
  Random random;
  for (const Format format : kFormats) {
    const int step = BytesPerPixel(format);
    for (const int factor : {2, 3, 4, 5, 8, 9, 17, 256}) {
      for (const auto& [length, clip_begin, clip_end] : spans) {
        for (const int sign : {1, -1}) {
          SCOPED_TRACE(testing::Message() << format << ", " << sign * length << " of "
                                          << factor * length << ", clip from " << clip_begin);
          const int width = clip_end - clip_begin;
          // The source span under the clip, counted from the other end when mirrored. For length
          // 21, clip 3 to 20 and factor 2 it begins at 3 * 2 = 6, or mirrored at (21 - 20) * 2 =
          // 2.
          const int area_begin = (sign > 0 ? clip_begin : length - clip_end) * factor;
          const int area_length = width * factor;
          CKW_ResampleWeights weights;
          ASSERT_TRUE(weights.Build(sign * length, clip_begin, clip_end, length * factor,
                                    area_begin, area_begin + area_length, 0));
          // Without this the even filters could be run on weights that are not even, and the
          // comparison would mean nothing.
          ASSERT_TRUE(weights.Even());

          const Bytes pixels = RandomBytes(static_cast<size_t>(area_length) * step, random);
          Bytes padded = pixels;
          // The general filters get kRowSlack bytes beyond the pixels. Only the even ones are held
          // to the exact length.
          padded.resize(pixels.size() + kRowSlack);
          const size_t row_bytes = static_cast<size_t>(width) * step;
          Bytes across[2] = {Bytes(row_bytes + kRowSlack), Bytes(row_bytes + kRowSlack)};
          // The flag also picks the output: across[0] is from the general filter and across[1]
          // from the even one.
          for (const bool is_even : {false, true}) {
            SelectRowFilters(format, is_even, false)
                .horizontal({.weights = weights,
                             .dest_min = clip_begin,
                             .width = width,
                             .source_min = area_begin,
                             .source = {is_even ? pixels.data() : padded.data(), nullptr},
                             .dest = {across[is_even].data(), nullptr}});
          }
          // Only the pixels' bytes have to agree. What a filter leaves in the slack after them is
          // not compared.
          ASSERT_TRUE(
              std::equal(across[0].begin(), across[0].begin() + row_bytes, across[1].begin()));

          // The same weights down 3 columns of these rows.
          const size_t pitch = 3 * step + kRowSlack;
          const Bytes rows = RandomBytes(area_length * pitch, random);
          for (int y = clip_begin; y < clip_end; ++y) {
            const Taps taps = weights.At(y);
            Bytes down[2] = {Bytes(pitch), Bytes(pitch)};
            for (const bool is_even : {false, true}) {
              // The rows begin at area_begin, not at source row 0, so the first tap is shifted by
              // that much. Even vertical filters are chosen by the third argument, even horizontal
              // ones by the second.
              SelectRowFilters(format, false, is_even)
                  .vertical({.taps = taps,
                             .width = 3,
                             .source = {&rows[(taps.start - area_begin) * pitch], nullptr},
                             .pitch = pitch,
                             .dest = {down[is_even].data(), nullptr}});
            }
            ASSERT_TRUE(std::equal(down[0].begin(), down[0].begin() + 3 * step, down[1].begin()))
                << "row " << y;
          }
        }
      }
    }
  }
}

// Both passes stated plainly, for a whole destination.
class StretchModel {
 public:
  // Keeps a reference to the source, which must outlive the model. The whole of both axes is
  // tabulated, so Pixel takes positions in the full destination and not in a clip.
  StretchModel(const CKW_DIBitmap& source, int width, int height, uint32_t flags)
      : source_(source) {
    across_.Build(width, 0, std::abs(width), source.GetWidth(), 0, source.GetWidth(), flags);
    down_.Build(height, 0, std::abs(height), source.GetHeight(), 0, source.GetHeight(), flags);
  }

  // The channels, then the alpha.
  Bytes Pixel(int x, int y) const {
    // The vertical pass, run over pixels that Horizontal has already cut to bytes. The extra sum
    // at the end is for alpha.
    std::vector<int64_t> sums(Color(0, 0).size() + 1);
    const Taps taps = down_.At(y);
    for (int i = 0; i < taps.count; ++i) {
      const Bytes pixel = Horizontal(x, taps.start + i);
      for (size_t c = 0; c < sums.size(); ++c) sums[c] += taps.weights[i] * pixel[c];
    }
    Bytes result = ToBytes(sums);
    // Truncated weights can add up to less than one: three of 21845 make 65535, which would turn
    // 255 into 254. An image without alpha must still come out opaque.
    if (!source_.HasAlpha()) result.back() = 255;
    for (size_t c = 0; source_.HasAlpha() && c + 1 < sums.size(); ++c) {
      // Horizontal multiplied the colours by alpha, so they are divided by it here. Colour 200 at
      // alpha 128 becomes 100 and 127 after the horizontal pass, and 100 * 255 / 127 gives back
      // 200. An alpha of zero gives black instead of a division by zero.
      const int64_t alpha = Clamp(sums.back());
      result[c] =
          alpha ? static_cast<uint8_t>(std::min<int64_t>(Clamp(sums[c]) * 255 / alpha, 255)) : 0;
    }
    return result;
  }

 private:
  // Negative bicubic weights can push a sum below zero or above 255. The upper bound is 255 << 16,
  // so the shift in ToBytes always leaves a value that fits a byte.
  static int64_t Clamp(int64_t sum) { return std::clamp<int64_t>(sum, 0, 0xFF0000); }
  static Bytes ToBytes(const std::vector<int64_t>& sums) {
    Bytes bytes;
    for (const int64_t sum : sums) bytes.push_back(static_cast<uint8_t>(Clamp(sum) >> 16));
    return bytes;
  }

  Bytes Color(int x, int y) const {
    if (source_.GetBpp() > 1) return ColorAt(source_, x, y);
    // A one-bit pixel counts as 0 or 255, so that averaging gives the levels between them.
    return {static_cast<uint8_t>(PixelAt(source_, x, y)[0] * 255)};
  }

  Bytes Horizontal(int x, int y) const {
    std::vector<int64_t> sums(Color(0, 0).size() + 1);
    const Taps taps = across_.At(x);
    for (int i = 0; i < taps.count; ++i) {
      // Each weight is scaled by its pixel's alpha, so transparent pixels lend no colour. The
      // division truncates for each tap, and the results have to match that too.
      const int weight = taps.weights[i] * AlphaAt(source_, taps.start + i, y) / 255;
      const Bytes color = Color(taps.start + i, y);
      for (size_t c = 0; c < color.size(); ++c) sums[c] += weight * color[c];
      sums.back() += weight * 255;
    }
    // Going back to bytes between the passes is part of the model: keeping the full sums would
    // give other values than the two truncations do.
    return ToBytes(sums);
  }

  const CKW_DIBitmap& source_;
  CKW_ResampleWeights across_;
  CKW_ResampleWeights down_;
};

// Puts a pixel in the order that StretchModel::Pixel returns, dropping any byte that is not a
// channel before alpha is appended.
Bytes ChannelsAndAlpha(const CKW_DIBitmap& image, int x, int y) {
  Bytes pixel = PixelAt(image, x, y);
  pixel.resize(ChannelsOf(image.GetFormat()));
  pixel.push_back(static_cast<uint8_t>(AlphaAt(image, x, y)));
  return pixel;
}

TEST(Stretch, EveryFormatEqualsTheModel) {
  const struct {
    int width;
    int height;
    uint32_t flags;
    // The filter the model uses for these flags. Without flags, enlarging interpolates while the
    // result has fewer than eight times the source's 65 pixels: 26 x 19 is 494 and does, 26 x 20
    // is 520 and does not.
    uint32_t filter;
  } cases[] = {
      {5, 2, 0, 0},
      {-7, -3, KW_ScaleBicubic, 0},
      {17, -11, 0, KW_ScaleBilinear},
      {-30, 9, KW_ScaleBicubic, KW_ScaleBicubic},
      {26, 19, 0, KW_ScaleBilinear},
      {26, 20, 0, 0},  // Eight times the pixels.
      {301, 2, KW_ScaleBilinear, KW_ScaleBilinear},
  };
  Random random;
  for (const ImageKind kind : AllImageKinds()) {
    const TightBitmap source(13, 5, kind, random);
    for (const auto& [width, height, flags, filter] : cases) {
      SCOPED_TRACE(testing::Message() << kind << " to " << width << " x " << height);
      const auto result = StreamedSource(source).StretchedCopy(width, height, flags);
      ASSERT_NE(result, nullptr);
      ASSERT_EQ(result->IsCmyk(), source.IsCmyk());
      ASSERT_EQ(result->IsMask(), source.IsMask());
      const StretchModel model(source, width, height, filter);
      for (int y = 0; y < std::abs(height); ++y) {
        for (int x = 0; x < std::abs(width); ++x) {
          ASSERT_EQ(ChannelsAndAlpha(*result, x, y), model.Pixel(x, y)) << x << ", " << y;
          // The fourth byte of this format is not a channel, so the comparison above does not
          // cover it.
          ASSERT_TRUE(kind.format != kRgb32 || PixelAt(*result, x, y)[3] == 0xFF);
        }
      }
    }
  }
}

// Whole factors take the even filters where a format has them.
TEST(Stretch, WholeFactorsEqualTheModel) {
  const struct {
    int source_width;
    int source_height;
    int width;
    int height;
    CKW_Rect clip;
  } cases[] = {
      {12, 6, 3, 2, {0, 0, 3, 2}},   {35, 10, -7, 5, {1, 1, 6, 4}},
      {8, 27, 4, -9, {1, 2, 4, 8}},  {24, 5, 6, 1, {0, 0, 5, 1}},  // Even across only.
      {5, 24, 3, 12, {0, 3, 3, 12}},                               // Even down only.
  };
  Random random;
  for (const ImageKind kind : AllImageKinds()) {
    for (const auto& [source_width, source_height, width, height, clip] : cases) {
      const TightBitmap bitmap(source_width, source_height, kind, random);
      const StretchModel model(bitmap, width, height, 0);
      for (const bool streamed : {false, true}) {
        SCOPED_TRACE(testing::Message() << kind << " to " << width << " x " << height
                                        << (streamed ? ", streamed" : ""));
        const auto result = streamed ? StreamedSource(bitmap).StretchedCopy(width, height, 0, &clip)
                                     : bitmap.StretchedCopy(width, height, 0, &clip);
        ASSERT_NE(result, nullptr);
        for (int y = clip.top; y < clip.bottom; ++y) {
          for (int x = clip.left; x < clip.right; ++x) {
            // The result holds only the clip, so its pixel 0, 0 is the destination's clip.left,
            // clip.top.
            ASSERT_EQ(ChannelsAndAlpha(*result, x - clip.left, y - clip.top), model.Pixel(x, y))
                << x << ", " << y;
          }
        }
      }
    }
  }
}

TEST(Stretch, ASourceWithABufferEqualsOneWithout) {
  Random random;
  const TightBitmap source(5, 170, ImageKind{kRgb24Alpha}, random);
  const CKW_Rect clip{1, 7, 999, 999};
  for (const int height : {150, -150, 401, -401}) {
    for (const uint32_t flags : {KW_ScaleBilinear, KW_ScaleBicubic}) {
      EXPECT_TRUE(SameImage(source.StretchedCopy(4, height, flags, &clip).get(),
                            *StreamedSource(source).StretchedCopy(4, height, flags, &clip)));
    }
  }
}

TEST(Stretch, QuickTakesTheNearestPixelAndItsAlpha) {
  Random random;
  for (const ImageKind kind : AllImageKinds()) {
    const TightBitmap source(13, 5, kind, random);
    const auto result = source.StretchedCopy(-9, -12, KW_ScaleQuick);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 9; ++x) {
        // The axes mirror in a different order, and this affects the rounding. Columns are scaled
        // and then mirrored, so x = 8 gives 12 - 11 = 1. Rows are mirrored and then scaled, so y =
        // 11 gives 0.
        const int column = 12 - x * 13 / 9;
        const int row = (11 - y) * 5 / 12;
        ASSERT_EQ(ColorAt(*result, x, y), ColorAt(source, column, row)) << kind;
        ASSERT_EQ(AlphaAt(*result, x, y), AlphaAt(source, column, row)) << kind;
      }
    }
  }
}

// Interpolation is left out: it does not look beyond the source pixels under the clip.
TEST(Stretch, AClipGivesThatPartOfTheWhole) {
  Random random;
  const CKW_Rect clip{3, 2, 9, 7};
  for (const ImageKind kind : AllImageKinds()) {
    const TightBitmap source(29, 21, kind, random);
    // 116 x 84 is 16 times the pixels of 29 x 21, so flags of 0 do not interpolate there.
    for (const auto& [width, height] : {std::pair(11, 8), {-11, -8}, {116, -84}, {29, 21}}) {
      for (const uint32_t flags : {0u, KW_ScaleQuick}) {
        EXPECT_TRUE(SameImage(source.StretchedCopy(width, height, flags, &clip).get(),
                              *source.StretchedCopy(width, height, flags)->Clone(&clip)))
            << kind << " to " << width << " with flags " << flags;
      }
    }
  }
}

TEST(Stretch, AClipFarIntoAHugeDestinationFindsItsPixels) {
  Bytes pixels(100 * 100);
  // Only the last pixel is not zero, so a position that is off by a source pixel shows up as 0.
  pixels.back() = 200;
  const TightBitmap source(100, 100, kMask8, pixels);
  // The last two columns and rows. Multiplying such a position by the source length of 100 does
  // not fit in 32 bits.
  const CKW_Rect corner{INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX};
  for (const uint32_t flags : {0u, KW_ScaleQuick, KW_ScaleBilinear}) {
    EXPECT_EQ(PixelsOf(*source.StretchedCopy(INT_MAX, INT_MAX, flags, &corner)), Bytes(4, 200));
  }
}

TEST(Stretch, TwoColorsBecomeARamp) {
  // The top bit is the first pixel, so the first is red (entry 1) and the second blue (entry 0).
  // Their average is 255 * 32768 >> 16 = 127, and entry 127 of the ramp has 127 of red and 128 of
  // blue.
  TightBitmap source(2, 1, kIndexed1, {0x80});
  source.SetPalette(std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000});
  const auto result = source.StretchedCopy(1, 1);
  EXPECT_THAT(PixelsOf(*result), ElementsAre(127));
  EXPECT_EQ(result->PaletteColor(127), 0xFF7F0080);
}

// Each pass truncates, which can cost one level.
TEST(Stretch, FlatImagesStayFlatAtExtremeRatios) {
  // At 90000 to 1 an equal share of 65536 is less than one unit, so weights truncated one by one
  // would add up to nothing and the image would turn black.
  const std::pair<int, int> lengths[] = {{3, 1},     {6, 1},      {1000, 7},  {9001, 2},
                                         {90000, 1}, {300000, 2}, {1, 70000}, {3, 5000}};
  for (const Format format : {kIndexed8, kRgb24, kArgb32, kIndexed8Alpha}) {
    for (const uint8_t level : {uint8_t{255}, uint8_t{128}}) {
      for (const auto& [from, to] : lengths) {
        for (const bool across : {true, false}) {
          const auto source = CKW_DIBitmap::New(across ? from : 1, across ? 1 : from, format);
          source->Clear(MakeArgb(255, level, level, level));
          const auto result =
              source->StretchedCopy(across ? to : 1, across ? 1 : to, KW_ScaleBilinear);
          const Bytes pixels = PixelsOf(*result->ConvertedCopy(kRgb24));
          const auto [lowest, highest] = std::ranges::minmax(pixels);
          EXPECT_GE(lowest, level - 1) << format << ", " << from << " to " << to;
          EXPECT_LE(highest, level) << format << ", " << from << " to " << to;
          EXPECT_GE(AlphaAt(*result, 0, 0), 254);
        }
      }
    }
  }
}

TEST(Stretch, TranslucentImagesDoNotFadeAtExtremeRatios) {
  for (const int width : {200, 9001, 90000}) {
    const auto source = CKW_DIBitmap::New(width, 1, kArgb32);
    // With 9001 taps a weight is about 7, and 7 * 128 / 255 truncates from 3.5 to 3. Truncating at
    // each tap would lose about a seventh of the alpha, where only one level is allowed.
    source->Clear(0x80FFFFFF);
    EXPECT_THAT(PixelsOf(*source->StretchedCopy(1, 1)),
                ElementsAre(255, 255, 255, testing::AnyOf(127, 128)));
  }
}

TEST(Stretch, AMissingPlaneIsOpaque) {
  TightBitmap source(2, 1, kRgb24Alpha, {10, 20, 30, 30, 40, 50});
  source.DropPlane();
  // The expected bitmap is given no plane, so its constructor fills one with 255. The result must
  // therefore carry an opaque plane, not go without one.
  EXPECT_TRUE(
      SameImage(source.StretchedCopy(1, 1).get(), TightBitmap(1, 1, kRgb24Alpha, {20, 30, 40})));
}

TEST(Stretch, ImpossibleSizesGiveNull) {
  const TightBitmap source(2, 2, kRgb24);
  // INT_MIN has no positive counterpart in an int, so its length cannot be taken as a mirrored
  // one.
  for (const auto& [width, height] : {std::pair(0, 1), {1, 0}, {INT_MIN, 1}, {INT_MAX, INT_MAX}}) {
    EXPECT_EQ(source.StretchedCopy(width, height), nullptr) << width << " x " << height;
  }
  EXPECT_EQ(CKW_DIBitmap().StretchedCopy(1, 1), nullptr);

  CKW_BitmapStorer storer;
  CKW_BitmapScaler scaler;
  // The clip is five columns wide in a destination of four. The scaler refuses it, and afterwards
  // has neither work left nor a finished result.
  EXPECT_FALSE(scaler.Start(storer, source, 4, 4, {0, 0, 5, 4}, KW_ScaleQuick));
  EXPECT_FALSE(scaler.Continue(nullptr) || scaler.IsDone());
}

// Positions outside the destination repeat the nearest edge pixel, as long as the clip overlaps
// the destination. A clip wholly outside, an empty clip or a width of zero keeps the engine from
// starting.
TEST(ResampleEngine, StaysInsideTheSourceWhateverTheClip) {
  const TightBitmap source(2, 1, kMask8, {10, 20});
  const struct {
    int dest_width;
    CKW_Rect clip;
    Bytes expected;  // Empty when the engine must not start.
  } cases[] = {
      {2, {-1, 0, 3, 1}, {10, 10, 20, 20}},
      {-2, {1, 0, 3, 1}, {10, 10}},
      {2, {2, 0, 4, 1}, {}},
      {3, {1, 0, 1, 1}, {}},
      {0, {0, 0, 1, 1}, {}},
  };
  for (const auto& [dest_width, clip, expected] : cases) {
    CKW_BitmapStorer storer;
    storer.BeginImage(clip.Width(), clip.Height(), kMask8, {});
    CKW_ResampleEngine engine(storer, kMask8, dest_width, 1, clip, source, 0);
    EXPECT_EQ(engine.StartHorizontal(), !expected.empty());
    EXPECT_FALSE(engine.Continue(nullptr));
    // Continue returns false both at the end and when nothing was started, so IsDone has to tell
    // the two apart.
    EXPECT_EQ(engine.IsDone() ? PixelsOf(*storer.Detach()) : Bytes(), expected);
  }
}

class PauseEvery final : public IKW_PauseCheck {
 public:
  explicit PauseEvery(int period) : period_(period) {}
  // The count runs on across calls to Continue: with a period of 3, the third, sixth and ninth
  // polls ask for a pause.
  bool ShouldPause() override { return ++polls_ % period_ == 0; }

 private:
  int period_;
  int polls_ = 0;
};

TEST(Scaler, PausedEqualsUnpaused) {
  Random random;
  // Exactly a million pixels, because a smaller source is finished within Start and would never
  // pause.
  const TightBitmap bitmap(1000, 1000, ImageKind{kIndexed8Alpha}, random);
  const struct {
    uint32_t flags;
    bool source_polls;
    int period;
    int pauses;
  } cases[] = {{0, false, 1, 99}, {0, true, 3, 49}, {KW_ScaleQuick, true, 2, 59}};
  for (const auto& test : cases) {
    StreamedSource source(bitmap);
    source.polls_pause = test.source_polls;
    CKW_BitmapStorer storer;
    CKW_BitmapScaler scaler;
    ASSERT_TRUE(scaler.Start(storer, source, 70, -60, {0, 0, 70, 60}, test.flags));
    PauseEvery pause(test.period);
    int pauses = 0;
    // Continue returns true for each pause and false at the end, so the loop's steps count the
    // pauses.
    for (; scaler.Continue(&pause); ++pauses) ASSERT_FALSE(scaler.IsDone());
    EXPECT_EQ(pauses, test.pauses);
    EXPECT_TRUE(scaler.IsDone());
    EXPECT_TRUE(SameImage(storer.Detach().get(), *bitmap.StretchedCopy(70, -60, test.flags)));
  }
}

TEST(Scaler, FinishesSourcesUnderAMillionPixelsAtOnce) {
  const TightBitmap source(999, 1001, kMask1);
  CKW_BitmapStorer storer;
  CKW_BitmapScaler scaler;
  // 999 * 1001 is 999999, one short of a million. False from Start means here that no work is
  // left, not that it failed.
  EXPECT_FALSE(scaler.Start(storer, source, 3, 3, {0, 0, 3, 3}, 0));
  EXPECT_TRUE(scaler.IsDone());
}

}  // namespace
