/*
 * Runs the display driver's bitmap calls once with GDI+ and once without, checking the pixels that
 * reach a 120 by 100 canvas. The drawing tests put one bitmap through two routes, the driver on a
 * Canvas and Picture::Draw on a copy of the backdrop, and LooksLike then compares the two within a
 * tolerance. The remaining tests look at what the target reports, the stretch mode left in the
 * context, pixels read back, and the answer given when memory runs out. The fixture settles the
 * GDI+ choice before a test body creates its canvas.
 */
#include "graphics/device/blit_area.h"
#include "tests/devices/win32/canvas.h"
#include "tests/support/allocation_probe.h"

namespace {

using enum KW_BitmapFormatCode;

// The same colour opaque and half transparent, so that a mask is tried both with and without
// blending.
constexpr KW_ArgbColor kMaskColors[] = {0xFF2060C0, 0x802060C0};

// The parameter says whether GDI+ is available.
class DisplayBitmaps : public EngineTest, public testing::WithParamInterface<bool> {
 protected:
  DisplayBitmaps() {
    EXPECT_TRUE(AvailableGdiplus());
    if (!GetParam()) EngineGdiplus().module = nullptr;
    // The second fill overlaps the first and wins from row 60 down. Translucent pixels therefore
    // land on green, brown and blank ground, and blending with the wrong ground shows.
    backdrop_.Fill({0, 0, 50, 100}, 0xFF30A050);
    backdrop_.Fill({0, 60, 120, 100}, 0xFFC04080);
  }

  Picture backdrop_ = Canvas::Blank();
};

INSTANTIATE_TEST_SUITE_P(Gdiplus, DisplayBitmaps, testing::Bool(),
                         testing::PrintToStringParamName());

TEST_P(DisplayBitmaps, TheTargetDescribesTheSelectedBitmap) {
  Canvas canvas;
  // The clip is set before the target is built. It must narrow only the clip box, while width and
  // height still describe the whole bitmap.
  IntersectClipRect(canvas.dc(), 10, 20, 30, 40);
  const CKW_DCRenderTarget target(canvas.dc());
  EXPECT_EQ(std::tuple(target.width(), target.height(), target.bits_per_pixel(),
                       target.device_class(), target.render_caps()),
            std::tuple(120, 100, 32, kDisplayDevice, GetParam() ? 0x33 : 0x03));
  EXPECT_EQ(target.clip_box(), (CKW_Rect{10, 20, 30, 40}));
}

TEST_P(DisplayBitmaps, EveryFormatIsBlittedByItsSourceRectangle) {
  for (const BitmapKind kind : AllBitmapKinds()) {
    const auto bitmap = RandomBitmap(kind, 37, 29);
    for (const KW_ArgbColor color : kMaskColors) {
      Canvas canvas(backdrop_);
      Picture expected = backdrop_;
      EXPECT_TRUE(canvas->BlitBitmap(*bitmap, color, {3, 5, 30, 20}, 40, 50, kNormal, {}));
      // The source rectangle gives edges, the placement a size: 30 - 3 = 27 wide and 20 - 5 = 15
      // high.
      expected.Draw(*bitmap, {3, 5, 30, 20}, {40, 50, 27, 15}, color);
      // Over the edge of the bitmap, and over the edge of the device.
      EXPECT_TRUE(canvas->BlitBitmap(*bitmap, color, {-4, 9, 50, 50}, -10, -6, kNormal, {}));
      // Cutting the source at the bitmap's left edge moves the destination too. Left goes from -4
      // to 0, so x goes from -10 to -6, while top 9 is inside and y stays at -6. Right and bottom
      // are cut to 37 and 29, which leaves 37 by 20.
      expected.Draw(*bitmap, {0, 9, 37, 29}, {-6, -6, 37, 20}, color);
      EXPECT_TRUE(LooksLike(canvas.Look(), expected, 1)) << kind.Name();
    }
  }
}

TEST_P(DisplayBitmaps, EveryFormatIsStretchedAndMirrored) {
  // A negative size mirrors and extends back from the given corner, so the first three places
  // cover the same area, 10 to 106 by 7 to 79. The last covers 44 to 140 by 38 to 110 and runs off
  // the device.
  const Placement places[] = {
      {10, 7, 96, 72}, {106, 7, -96, 72}, {10, 79, 96, -72}, {140, 110, -96, -72}};
  for (const BitmapKind kind : AllBitmapKinds()) {
    const auto bitmap = RandomBitmap(kind, 24, 18, 3);
    for (const Placement& place : places) {
      for (const uint32_t flags : {0u, KW_ScaleQuick}) {
        Canvas canvas(backdrop_);
        EXPECT_TRUE(canvas->StretchBitmap(*bitmap, kMaskColors[1], place,
                                          &canvas.target().clip_box(), flags, {}, kNormal));
        Picture expected = backdrop_;
        expected.Draw(*bitmap, BoundsOf(*bitmap), place, kMaskColors[1]);
        // GDI+ interpolates, which shows only near a change of colour.
        const bool smoothed = GetParam() && flags == 0 && bitmap->HasAlpha() && !bitmap->IsCmyk();
        // Where smoothing is expected, a pixel is compared only if it should still show the
        // backdrop or lies in a flat area. The reach of 4 is the size of one source pixel after
        // enlargement, 96 / 24.
        const PixelFilter counts = [&](int x, int y) {
          return !smoothed || expected.At(x, y) == backdrop_.At(x, y) ||
                 expected.IsFlatAround(x, y, 4);
        };
        EXPECT_TRUE(LooksLike(canvas.Look(), expected, 3, counts))
            << kind.Name() << " at " << place.left << ',' << place.top << " with flags " << flags;
      }
    }
  }
}

TEST_P(DisplayBitmaps, AHugeStretchDrawsItsVisiblePart) {
  for (const KW_BitmapFormatCode format : {kRgb24, kArgb32, kMask1}) {
    const auto bitmap = RandomBitmap({format}, 400, 400);
    // Each source pixel becomes 50 device pixels, and the middle of the bitmap lands at (30, 20).
    // Only columns 199 to 201 and rows 198 to 200 are visible, so a small error in choosing the
    // visible part shifts the picture noticeably.
    const Placement place{-9970, 10020, 20000, -20000};
    Canvas canvas(backdrop_);
    EXPECT_TRUE(canvas->StretchBitmap(*bitmap, kPureRed, place, nullptr, 0, {}, kNormal));
    Picture expected = backdrop_;
    expected.Draw(*bitmap, BoundsOf(*bitmap), place, kPureRed);
    EXPECT_TRUE(LooksLike(canvas.Look(), expected, 3));
  }
}

TEST_P(DisplayBitmaps, AVeryWideMonochromeMaskIsDrawn) {
  const auto mask = RandomBitmap({kMask1}, 20000, 3);
  Canvas canvas;
  // Columns 15000 to 15119 of the mask are the ones that fall on the device.
  EXPECT_TRUE(canvas->BlitBitmap(*mask, kPureRed, BoundsOf(*mask), -15000, 4, kNormal, {}));
  Picture expected = Canvas::Blank();
  expected.Draw(*mask, BoundsOf(*mask), {-15000, 4, 20000, 3}, kPureRed);
  EXPECT_TRUE(LooksLike(canvas.Look(), expected));
}

TEST_P(DisplayBitmaps, OnlySmallEnlargementsAreHalftoned) {
  const auto bitmap = RandomBitmap({kRgb24}, 20, 20);
  Canvas canvas;
  // Twice the size, 20 to 40, already counts as a large enlargement; 39 is the last size below it.
  // The mode stays in the shared context, so it is read straight after each stretch.
  for (const auto& [size, mode] : {std::pair{40, COLORONCOLOR}, std::pair{39, HALFTONE}}) {
    canvas.target().StretchBitmap(*bitmap, 0, 0, size, size);
    EXPECT_EQ(GetStretchBltMode(canvas.dc()), mode);
  }
}

TEST_P(DisplayBitmaps, AColourTransformIsAppliedOnceAndLeavesTheSourceAlone) {
  for (const KW_BitmapFormatCode format : {kRgb24, kArgb32}) {
    const auto red = CKW_DIBitmap::New(4, 4, format);
    red->Clear(kPureRed);
    Canvas canvas;
    EXPECT_TRUE(canvas.target().StretchBitmap(*red, 0, 0, 20, 20, 0, RedBlueSwap()));
    // Swapping red and blue twice would give red again, so blue proves a single pass.
    EXPECT_EQ(canvas.Look().At(10, 10), kPureBlue);
    EXPECT_EQ(ColorAt(*red, 0, 0, 0), kPureRed);
  }
}

TEST_P(DisplayBitmaps, PixelsAreReadBackInTheFormatAskedFor) {
  Picture grays = Canvas::Blank();
  const auto pattern = RandomBitmap({kIndexed8}, 120, 100);
  grays.Draw(*pattern, BoundsOf(*pattern), {0, 0, 120, 100});
  Canvas canvas(grays);
  std::vector<uint8_t> wide_rows(200 * 11);
  const std::unique_ptr<CKW_DIBitmap> bitmaps[] = {
      CKW_DIBitmap::New(13, 11, kRgb24), CKW_DIBitmap::New(13, 11, kRgb32),
      CKW_DIBitmap::New(13, 11, kArgb32), CKW_DIBitmap::New(13, 11, kIndexed8),
      CKW_DIBitmap::New(13, 11, kRgb24, wide_rows.data(), 200)};
  for (const auto& bitmap : bitmaps) {
    ASSERT_TRUE(canvas->ReadPixels(*bitmap, 30, 40, nullptr));
    Picture copy = grays;
    // The area is painted red first, so a pixel read back with zero alpha would let red through
    // instead of passing as a match.
    copy.Fill({30, 40, 43, 51}, kPureRed);
    copy.Draw(*bitmap, BoundsOf(*bitmap), {30, 40, 13, 11});
    EXPECT_TRUE(LooksLike(copy, grays)) << BitmapKind{bitmap->GetFormat()}.Name();
  }

  canvas->FillRectangle({0, 0, 120, 100}, kPureRed, {}, kNormal);
  ASSERT_TRUE(canvas->ReadPixels(*bitmaps[1], 0, 0, RedBlueSwap()));
  // The last pixel of the 13 by 11 bitmap, so the transform must have reached the end of the last
  // row.
  EXPECT_EQ(ColorAt(*bitmaps[1], 12, 10, 0), kPureBlue);
}

TEST_P(DisplayBitmaps, SuccessIsNeverReportedForAStretchThatRanOutOfMemory) {
  const auto bitmap = RandomBitmap({kRgb24Alpha}, 8, 8);
  test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
    Canvas canvas;
    const bool drawn = canvas.target().StretchBitmap(*bitmap, 0, 0, 40, 40);
    // Ink must be present exactly when the call returned true. The canvas is new in each round,
    // and the bitmap is made outside so that its own allocations are not among those that fail.
    EXPECT_EQ(canvas.Look().InkBounds().IsEmpty(), !drawn);
  });
}

}  // namespace
