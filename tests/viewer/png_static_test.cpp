/*
 * Draws a picture control into an off-screen bitmap and reads the pixels back. The tests describe
 * a control by its look, have the fixture draw it on fresh white, and then either compare single
 * pixels with the formula behind the test pictures or measure the box around one text or
 * background colour.
 */
#include "viewer/win32/png_static.h"

#include <gtest/gtest.h>

#include "codec/module_manager.h"
#include "graphics/graphics_module.h"
#include "ui/gdi.h"

namespace viewer {
namespace {

using enum CPNGStatic::DrawMode;

// As in pictures.rc and make_pictures.py.
enum Picture : UINT { kGray = 1, kPalette, kDeep, kInterlaced, kTranslucent, kCutShort, kAbsent };
constexpr int kPictureWidth = 13;
constexpr int kPictureHeight = 11;
// The largest values are 12 * 19 = 228, 10 * 23 = 230 and 12 * 10 = 120, so no channel wraps
// round.
COLORREF Pattern(int x, int y) { return RGB(x * 19, y * 23, x * y); }

constexpr RECT kArea{0, 0, 120, 80};
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The order of the members matters: `codecs_` exists before the constructor's body lends its
// pointer to the graphics module and goes only after the module is destroyed, and `dc_` is deleted
// before the bitmap selected into it.
class PngStatic : public testing::Test {
 protected:
  PngStatic() {
    KW_CreateGraphicsModule();
    KW_GetGraphicsModule()->codec_modules = codecs_.get();
  }
  ~PngStatic() override { KW_DestroyGraphicsModule(); }

  void Draw(const CPNGStatic::Look& look) {
    // All draws of a test share the bitmap, so the pixels of the last one must be wiped first.
    FillRect(dc_.get(), &kArea, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CPNGStatic control;
    control.look = look;
    control.DrawItem(dc_.get(), kArea);
  }

  COLORREF At(int x, int y) const { return GetPixel(dc_.get(), x, y); }

  // The box around the pixels of a colour.
  RECT Extent(COLORREF color) const {
    // UnionRect ignores an empty rectangle, so the first match replaces this one. A colour that is
    // nowhere leaves it all zeros, and its `left` of 0 then fails a test for 30 or more.
    RECT extent{};
    for (int y = 0; y < kArea.bottom; ++y) {
      for (int x = 0; x < kArea.right; ++x) {
        const RECT pixel{x, y, x + 1, y + 1};
        if (At(x, y) == color) UnionRect(&extent, &extent, &pixel);
      }
    }
    return extent;
  }

  const std::unique_ptr<CCodec_ModuleManager> codecs_ = CCodec_ModuleManager::Create();
  const platform::UniqueBitmap bitmap_{
      CreateCompatibleBitmap(ui::ClientDc(nullptr).get(), kArea.right, kArea.bottom)};
  const ui::MemoryDc dc_{nullptr, bitmap_.get()};
};

TEST_F(PngStatic, PaintsEachKindOfFileAsItWasStored) {
  for (const Picture picture : {kGray, kPalette, kDeep, kInterlaced, kTranslucent}) {
    Draw({.draw_mode = kImage, .image_id = picture});
    // The translucent picture is blended with the white below: a stored 100 should come out as 100
    // * 0.4 + 255 * 0.6 = 193, give or take 2 for rounding.
    const double alpha = picture == kTranslucent ? 0.4 : 1;
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        for (const int shift : {0, 8, 16}) {
          // A grey picture stores one value, the lowest byte of the pattern, which all three
          // channels must then show.
          const int stored = Pattern(x, y) >> (picture == kGray ? 0 : shift) & 0xFF;
          ASSERT_NEAR(At(x, y) >> shift & 0xFF, stored * alpha + 255 * (1 - alpha),
                      alpha < 1 ? 2 : 0)
              << "picture " << picture << " at " << x << ", " << y;
        }
      }
    }
    // Without `stretch` the picture keeps its own width, so the first column after it is still
    // white.
    EXPECT_EQ(At(kPictureWidth, 0), kWhite);
  }
}

TEST_F(PngStatic, DrawsWhatItsModeAsksFor) {
  // Blue is 255 in both colours and at most 120 in the pattern, so the picture cannot be mistaken
  // for text.
  constexpr COLORREF kInk = RGB(1, 2, 255);
  constexpr COLORREF kTitle = RGB(255, 2, 255);
  SetTextColor(dc_.get(), kInk);
  // In the last two cases the picture fails to load, and the text must appear all the same.
  const struct {
    CPNGStatic::DrawMode mode;
    Picture picture;
    bool image, ink, title;
  } cases[] = {
      {kText, kDeep, false, true, false},
      {kImage, kDeep, true, false, false},
      {kImageAndText, kDeep, true, true, false},
      {kImageAndTitle, kDeep, true, false, true},
      {kImageAndText, kCutShort, false, true, false},
      {kImageAndTitle, kAbsent, false, false, true},
  };
  for (const auto& [mode, picture, image, ink, title] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    Draw({.draw_mode = mode,
          .image_id = picture,
          .stretch = true,
          .label_text = L"HH",
          .text_indent = 30,
          .text_color = kTitle});
    // The point (110, 70) lies far outside 13 by 11 pixels, so only a stretched picture reaches
    // it.
    EXPECT_EQ(At(kArea.right - 10, kArea.bottom - 10) != kWhite, image);
    // One comparison checks both that the colour occurs and that it keeps to the indent.
    EXPECT_EQ(Extent(kInk).left >= 30, ink);
    EXPECT_EQ(Extent(kTitle).left >= 30, title);
  }
}

TEST_F(PngStatic, SetsATitleOfTwoLinesInTheMiddleQuartersOnItsBackground) {
  Draw({.draw_mode = kImageAndTitle, .fill_background = true, .label_text = L"H\r\nH"});
  const RECT text = Extent(0);
  // The middle quarters of 80 rows are 20 to 60. A bottom beyond 50 needs the second line, as the
  // first has only the rows up to 40.
  EXPECT_TRUE(text.top >= 20 && text.top < 30 && text.bottom > 50 && text.bottom <= 60);
  const RECT background = Extent(GetSysColor(COLOR_INACTIVECAPTION));
  // The background leaves 2 of the 120 columns free at either side; `right` is exclusive.
  EXPECT_EQ(std::pair(background.left, background.right), std::pair(2L, 118L));
}

}  // namespace
}  // namespace viewer
