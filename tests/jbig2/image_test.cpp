/*
 * Checks the image class against Picture, a plain model of the same operations. Random rectangles
 * are combined into a wrapped buffer and into the model, and the two are compared byte by byte,
 * padding included. Areas and copies are compared in the same way, and the last test walks along
 * the size limits and makes an allocation fail.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/jbig2/decoding.h"
#include "tests/support/allocation_probe.h"

namespace {

using namespace codec::jbig2;
using jbig2_encoder::Picture;
using test::ToImage;
using test::ToPicture;

TEST(Jbig2Image, CombinesLikeTheModelAtEveryAlignmentAndPitch) {
  CPDF_Jbig2Interface heap;
  std::mt19937 random(1);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  for (int round = 0; round < 2000; ++round) {
    // Most rounds have 1 to 3 rows, and one in nine has up to 40.
    const Picture source =
        Picture::Noise(1 + below(220), 1 + below(round % 9 == 0 ? 40 : 3), round);
    const int left = below(source.width) / 2;
    const int top = below(source.height);
    // The right edge lies between left + 1 and the source's width, so the rectangle is never empty
    // and never leaves the source.
    const Rect rect{left, top, left + 1 + below(source.width - left), source.height};
    // From -50 to 99 across and -2 to 2 down, so the drawing is clipped at any side of the target.
    const int x = below(150) - 50;
    const int y = below(5) - 2;
    const int op = below(5);

    // The model has the padding as pixels, so that it shows when that is touched.
    const int width = 1 + below(230);
    const int pitch = (width + 7) / 8 + below(2);
    Picture expected = Picture::Noise(pitch * 8, source.height, ~round);
    jbig2_encoder::Bytes rows = expected.Pack();
    // Drawing into a cut of the visible width clips it there. Putting the cut back leaves the
    // noise in the padding as the expected value.
    Picture inside = expected.Cut(0, 0, width, expected.height);
    inside.Draw(source.Cut(left, top, rect.right - left, rect.bottom - top), x, y,
                static_cast<jbig2_encoder::Operator>(op));
    expected.Draw(inside, 0, 0, jbig2_encoder::kReplace);

    KW_Jbig2Image::Wrap(width, expected.height, pitch, rows.data())
        .CombineRectFrom(x, y, ToImage(heap, source), static_cast<KW_Jbig2ComposeOp>(op), rect);
    ASSERT_EQ(rows, expected.Pack()) << "round " << round;
  }
}

TEST(Jbig2Image, AreasAndCopiesHaveZerosOutsideTheSource) {
  CPDF_Jbig2Interface heap;
  const Picture picture = Picture::Noise(70, 5, 1);
  const KW_Jbig2Image image = ToImage(heap, picture);
  // The picture is 70 wide: -100 and 200 miss it altogether, and 64 leaves six columns of it. The
  // rows go from one above the picture to two below it.
  for (const int x : {-100, -3, 0, 40, 64, 200}) {
    EXPECT_EQ(ToPicture(*image.ExtractArea(heap, x, -1, 90, 8)), picture.Cut(x, -1, 90, 8)) << x;
  }
  const auto copy = KW_Jbig2Image::Copy(heap, image);
  EXPECT_EQ(ToPicture(*copy), picture);
  EXPECT_NE(copy->Row(0), image.Row(0));
  EXPECT_EQ(image.GetPixel(69, 4), picture.Get(69, 4));
  // Column 70 is padding, which ToImage has set to 1, so this shows that the width decides and not
  // the stored bit.
  EXPECT_FALSE(image.GetPixel(70, 4));
}

TEST(Jbig2Image, KeepsToItsLimits) {
  CPDF_Jbig2Interface heap;
  // A row of 32 pixels takes 4 bytes, so this many rows come to kSizeLimit itself, which is
  // already refused.
  constexpr int32_t kTooManyRows = KW_Jbig2Image::kSizeLimit / 4;
  EXPECT_TRUE(KW_Jbig2Image::Create(heap, 32, kTooManyRows - 1));
  EXPECT_FALSE(KW_Jbig2Image::Create(heap, 32, kTooManyRows));
  EXPECT_FALSE(KW_Jbig2Image::Create(heap, INT32_MAX, 1));
  EXPECT_FALSE(KW_Jbig2Image::Create(heap, -1, 1));

  const KW_Jbig2Image dot = ToImage(heap, Picture(1, 1, true));
  // Eight pixels wider than the largest offset below, so both offsets lie inside the image and the
  // refusal of the second comes from its value and not from clipping.
  auto wide = KW_Jbig2Image::Create(heap, 0x100008, 1).value();
  wide.Fill(false);
  EXPECT_TRUE(dot.CombineInto(wide, 0x100000, 0, KW_Jbig2ComposeOp::kOr));
  EXPECT_FALSE(dot.CombineInto(wide, 0x100001, 0, KW_Jbig2ComposeOp::kOr));

  KW_Jbig2Image image = ToImage(heap, Picture(8, 2));
  EXPECT_FALSE(image.GrowRows(kTooManyRows, true));
  // Made after the image has its buffer, so that the failure falls into GrowRows, which must then
  // leave the two old rows as they were.
  test::AllocationProbe probe;
  probe.FailAt(0);
  EXPECT_FALSE(image.GrowRows(3, true));
  EXPECT_EQ(ToPicture(image), Picture(8, 2));
}

}  // namespace
