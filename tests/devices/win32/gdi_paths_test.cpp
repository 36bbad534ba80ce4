// Paths and clips without GDI+.
#include "graphics/device/win32/gdi_device_driver.h"
#include "graphics/device/win32/gdi_objects.h"
#include "tests/devices/win32/canvas.h"

namespace {

class GdiPaths : public EngineTest {
 protected:
  // The canvas member is constructed before this body runs, so the module goes away only after the
  // render target exists.
  GdiPaths() { EngineGdiplus().module = nullptr; }

  // Covers the whole canvas, so that the painted shape is the clip itself.
  void FillPage(uint32_t color) { canvas_->FillRectangle({0, 0, 120, 100}, color, {}, kNormal); }

  // Both pictures collect everything a test draws, so one comparison at the end also catches a
  // call that painted where it should not.
  Canvas canvas_;
  Picture expected_ = Canvas::Blank();
};

TEST_F(GdiPaths, AreFilledAndStrokedLeavingTheContextAsItWas) {
  // The handles are compared after drawing: a pen or brush left selected in the context could not
  // be deleted by its owner and would leak into later drawing.
  const HGDIOBJ pen = GetCurrentObject(canvas_.dc(), OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(canvas_.dc(), OBJ_BRUSH);
  Path nested(10, 10, 50, 50);
  nested.AddRectangle(20, 20, 40, 40);
  EXPECT_TRUE(Fill(*canvas_, nested, kPureRed, kFillAlternate | kFillAliased));
  expected_.Fill({10, 10, 50, 50}, kPureRed);
  // The alternate rule leaves the inner rectangle unpainted.
  expected_.Fill({20, 20, 40, 40}, kOpaqueWhite);

  const CKW_AffineMatrix doubling{2, 0, 0, 2, 60, 0};
  const CKW_StrokeState state{.line_width = 3};
  EXPECT_TRUE(canvas_->RenderPath(Path(5, 5, 25, 25), &doubling, &state, kPureGreen, kPureBlue,
                                  kFillWinding, {}, kNormal));
  // Doubling and moving by 60 puts the square at 70 to 110 by 10 to 50. The pen becomes 6 wide, 3
  // on either side of the edge, so blue spans 67 to 113 by 7 to 53 and green is left from 73 to
  // 107 by 13 to 47.
  expected_.Fill({67, 7, 113, 53}, kPureBlue);
  expected_.Fill({73, 13, 107, 47}, kPureGreen);
  EXPECT_TRUE(LooksLike(canvas_.Look(), expected_));
  EXPECT_EQ(GetCurrentObject(canvas_.dc(), OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(canvas_.dc(), OBJ_BRUSH), brush);
}

TEST_F(GdiPaths, ShapesWithoutAreaStillMarkTheDevice) {
  // Ink is given with exclusive right and bottom edges. A fill 0.3 wide becomes a line one pixel
  // thick that includes its end, hence 41 for an end at 40. A stroke of no length gives one pixel,
  // and an empty path succeeds without ink.
  const struct {
    Path path;
    bool stroked;
    CKW_Rect ink;
  } cases[] = {
      {Path(10, 20, 10.3f, 40), false, {10, 20, 11, 41}},
      {Path(10, 20, 40, 20.3f), false, {10, 20, 41, 21}},
      {{Move(7, 9), Line(7, 9)}, true, {7, 9, 8, 10}},
      {{}, false, {}},
  };
  for (const auto& [path, stroked, ink] : cases) {
    Canvas canvas;
    EXPECT_TRUE(stroked ? Stroke(*canvas, path, {}, kPureRed) : Fill(*canvas, path, kPureRed));
    EXPECT_EQ(canvas.Look().InkBounds(), ink);
  }
}

TEST_F(GdiPaths, TranslucencyAndBlendingAreRefusedExceptInHairlines) {
  const Path square(10, 10, 50, 50);
  const CKW_Rect rect{10, 10, 50, 50};
  EXPECT_FALSE(Fill(*canvas_, square, 0x80FF0000));
  EXPECT_FALSE(Stroke(*canvas_, square, {}, 0x80FF0000));
  EXPECT_FALSE(canvas_->RenderPath(square, nullptr, nullptr, kPureRed, 0, kFillWinding, {},
                                   KW_BlendType::kMultiply));
  EXPECT_FALSE(canvas_->FillRectangle(rect, 0x80FF0000, {}, kNormal));
  // Zero alpha is accepted as nothing to paint, as the next line shows, but not together with this
  // alpha flag.
  EXPECT_FALSE(canvas_->FillRectangle(rect, 0, {.alpha_flag = 0xFF0180}, kNormal));
  EXPECT_TRUE(canvas_->FillRectangle(rect, 0x00FF0000, {}, kNormal));
  EXPECT_TRUE(Stroke(*canvas_, Path{Move(0, 9), Line(90, 9)}, {.dashes = {4}}, 0x00FF0000));
  // A hairline ignores its alpha and comes out solid. Its end at x = 25 is not painted.
  EXPECT_TRUE(canvas_->DrawHairline({5, 70, 25, 70}, 0x10FF0000, {}, kNormal));
  expected_.Fill({5, 70, 25, 71}, kPureRed);
  EXPECT_TRUE(LooksLike(canvas_.Look(), expected_));
}

TEST_F(GdiPaths, ADashedLineStartsWhereItEntersTheDevice) {
  Stroke(*canvas_, Path{Move(-100003, 5), Line(100000, 5)}, {.dashes = {10, 20}}, kPureRed);
  // Measured from the true start, x = 0 would lie 100003 mod 30 = 13 units into the pattern,
  // inside a gap. The dashes are expected at 0, 30, 60 and 90 because the pattern begins anew at
  // the device edge.
  for (const int x : {0, 30, 60, 90}) expected_.Fill({x, 5, x + 10, 6}, kPureRed);
  EXPECT_TRUE(LooksLike(canvas_.Look(), expected_));
}

TEST_F(GdiPaths, PensAreScaledToWholePixels) {
  const CKW_AffineMatrix matrix{0, -3, 1, 0, 0, 0};
  CKW_StrokeState state{LineCap::kSquare, std::vector(20, 2.4f), 0, LineJoin::kBevel, 10, 1.1f};
  state.dashes[1] = 0.1f;
  // EXTLOGPEN ends in an array of one dash, so the extra space directly behind it receives the
  // others.
  struct {
    EXTLOGPEN pen;
    DWORD more_dashes[32];
  } made;
  ASSERT_TRUE(GetObjectW(KW_CreateGdiPen(state, 0xFF102030, &matrix).get(), sizeof made, &made));
  // The matrix stretches one axis by 3, so the width 1.1 becomes 3.3 and is taken up to 4.
  EXPECT_EQ(std::tuple(made.pen.elpPenStyle, made.pen.elpWidth, made.pen.elpColor),
            std::tuple(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 4u,
                       RGB(0x10, 0x20, 0x30)));
  // Twenty dashes are cut to the 16 that GDI takes, and the tiny second dash is kept at 1 instead
  // of vanishing.
  EXPECT_EQ(std::tuple(made.pen.elpNumEntries, made.pen.elpStyleEntry[0], made.more_dashes[0]),
            std::tuple(16u, 5u, 1u));
}

TEST_F(GdiPaths, ClipsHoldUntilTheStateIsRestored) {
  auto& driver = static_cast<CGdiDeviceDriver&>(*canvas_);
  const CKW_AffineMatrix doubling{2, 0, 0, 2, 0, 0};
  driver.PushState();
  driver.ClipToFilledPath(Path(2.4f, 2.4f, 9.1f, 9.1f), &doubling, kFillWinding);
  FillPage(kPureRed);
  // The doubled path runs from 4.8 to 18.2, and the clip takes in every pixel it touches: 4 up to,
  // but not including, 19.
  expected_.Fill({4, 4, 19, 19}, kPureRed);
  const platform::UniqueRegion first_clip(driver.GetClipRegion());

  // With true the saved state stays available, so one PushState serves both this restore and the
  // next ones.
  driver.PopState(true);
  Path nested(30, 10, 70, 50);
  nested.AddRectangle(40, 20, 60, 40);
  // The context is set to the opposite rule, so the hole appears only if the clip applies the fill
  // rule it was given.
  SetPolyFillMode(canvas_.dc(), WINDING);
  driver.ClipToFilledPath(nested, nullptr, kFillAlternate | kFillAliased);
  FillPage(kPureGreen);
  expected_.Fill({30, 10, 70, 50}, kPureGreen);
  expected_.Fill({40, 20, 60, 40}, kOpaqueWhite);

  driver.PopState(true);
  EXPECT_TRUE(
      driver.ClipToStrokedPath(Path{Move(5, 40), Line(50, 40)}, &doubling, {.line_width = 5}));
  FillPage(kPureBlue);
  // Doubled, the line runs from 10 to 100 at y = 80 with a width of 10, so it covers 75 to 85.
  expected_.Fill({10, 75, 100, 85}, kPureBlue);
  EXPECT_TRUE(LooksLike(canvas_.Look(), expected_));

  driver.PopState(false);
  EXPECT_EQ(driver.GetClipRegion(), nullptr);
  // The region fetched earlier is still usable after the state it came from has been restored
  // away.
  driver.SelectClipRegion(first_clip.get());
  CKW_Rect bounds;
  EXPECT_TRUE(driver.GetClipBounds(bounds));
  EXPECT_EQ(bounds, (CKW_Rect{4, 4, 19, 19}));
}

}  // namespace
