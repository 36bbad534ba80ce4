// Wine's GDI+ does not smooth, so most of this watches the calls through the table of entry points.
#include <gmock/gmock.h>

#include "graphics/device/win32/gdiplus_bitmaps.h"
#include "tests/devices/win32/canvas.h"

namespace {

using namespace Gdiplus;
using testing::ElementsAre;
using Api = CKW_GdiplusExtension;

// Shows an observer the arguments of every call of one entry point, and lets the call go on.
template <auto kEntry, class = decltype(kEntry)>
class Spy;

// The table holds plain function pointers with no room for context, so the replacement is a static
// function and its state is static too. Each entry point gets its own instantiation and hence its
// own state, which means that only one Spy per entry point may be alive at a time.
template <auto kEntry, class... Arguments>
class Spy<kEntry, GpStatus (WINAPI* Api::*)(Arguments...)> {
 public:
  explicit Spy(std::function<void(Arguments...)> observer) {
    // The observer is stored before the table is changed, so the replacement never finds it empty.
    observer_ = std::move(observer);
    original_ = std::exchange(EngineGdiplus().*kEntry, Call);
  }
  // Puts the entry back, so that later calls no longer reach an observer whose captured locals are
  // gone.
  ~Spy() { EngineGdiplus().*kEntry = original_; }

 private:
  static GpStatus WINAPI Call(Arguments... arguments) {
    // The observer runs first and sees the arguments as passed, before the real call fills any
    // output.
    observer_(arguments...);
    return original_(arguments...);
  }

  static inline std::function<void(Arguments...)> observer_;
  static inline GpStatus(WINAPI* original_)(Arguments...);
};

class GdiplusDrawing : public EngineTest {
 protected:
  Canvas canvas_;
  const Path level_line_{Move(10, 10), Line(90, 10)};
};

TEST_F(GdiplusDrawing, BlendsTranslucentPaths) {
  const CKW_AffineMatrix doubling{2, 0, 0, 2, 0, 0};
  EXPECT_TRUE(Fill(*canvas_, Path(5, 5, 20, 20), 0x80FF0000, kFillWinding, &doubling));
  Picture expected = Canvas::Blank();
  // Half-transparent red on white keeps 255 - 128 = 127, or 7F, in green and blue. The tolerance
  // of 1 allows for rounding.
  expected.Fill({10, 10, 40, 40}, 0xFFFF7F7F);
  EXPECT_TRUE(LooksLike(canvas_.Look(), expected, 1));
}

TEST_F(GdiplusDrawing, IsChosenAndSmoothedByTheKindOfPath) {
  enum Route { kGdi, kCrisp, kSmooth };
  const Path frame(10, 10, 50, 50);
  const Path slope{Move(0, 0), Line(9, 5)};
  // Its drawn lines are level and upright, but closing the figure adds a diagonal from (9, 9) to
  // (0, 0), and that calls for smoothing.
  const Path triangle{Move(0, 0), Line(9, 0), Closed(Line(9, 9))};
  // GDI takes what it can draw as well: solid, opaque, thin or aliased strokes. Translucency,
  // width or dashes bring in GDI+, and smoothing is added for slanted edges, for a width of 2.1
  // instead of 2, or when a fill mode is given.
  const struct {
    const Path& path;
    CKW_StrokeState state;
    uint32_t color;
    int32_t mode;
    Route route;
  } cases[] = {
      {frame, {.line_width = 1}, kPureRed, kFillNone, kGdi},
      {frame, {.line_width = 1}, 0x80FF0000, kFillNone, kCrisp},
      {frame, {.line_width = 2}, kPureRed, kFillNone, kCrisp},
      {frame, {.line_width = 2.1f}, kPureRed, kFillNone, kSmooth},
      {frame, {.line_width = 2}, kPureRed, kFillWinding, kSmooth},
      {slope, {}, kPureRed, kFillNone, kSmooth},
      {triangle, {}, kPureRed, kFillNone, kSmooth},
      {slope, {}, kPureRed, kFillAliased, kGdi},
      {slope, {.dashes = {2}}, kPureRed, kFillAliased, kCrisp},
  };
  Route taken;
  // Creating the graphics object marks the route as crisp and a later request for antialiasing
  // raises it to smooth, so the result relies on that order of calls. With no call, the value set
  // before each row, kGdi, remains.
  const Spy<&Api::GdipCreateFromHDC> used([&](auto...) { taken = kCrisp; });
  const Spy<&Api::GdipSetSmoothingMode> smoothed([&](auto, SmoothingMode mode) {
    if (mode == SmoothingModeAntiAlias) taken = kSmooth;
  });
  for (const auto& row : cases) {
    taken = kGdi;
    EXPECT_TRUE(Stroke(*canvas_, row.path, row.state, row.color, row.mode));
    EXPECT_EQ(taken, row.route) << "case " << &row - cases;
  }
}

TEST_F(GdiplusDrawing, GivesDashesAndPhaseInPenWidths) {
  // All lengths are divided by the pen width of 2, so 6 and 4 become 3 and 2 and phase 3 becomes
  // 1.5. Round and square caps move one width from the gap to the dash: 3 and 2 turn into 4 and 1.
  // For the square case the gap of 0.5 is used up, so the line is solid and no dashes are set.
  const struct {
    ::LineCap cap;
    std::vector<float> dashes;
    std::vector<float> pairs;
    float offset;
  } cases[] = {
      {::LineCap::kButt, {6, 4}, {3, 2}, 1.5f},
      {::LineCap::kRound, {6, 4}, {4, 1}, 1},
      {::LineCap::kButt, {6, 4, 2}, {3, 2, 1, 1}, 1.5f},
      {::LineCap::kButt, {0, 0}, {0.1f, 0.1f}, 1.5f},
      {::LineCap::kButt, {0, 2, 6, 4, 8, 0}, {7, 3}, 1.5f},
      {::LineCap::kSquare, {6, 1}, {}, 0},
  };
  std::vector<float> given;
  float offset;
  const Spy<&Api::GdipSetPenDashArray> dashes(
      [&](auto, const REAL* lengths, INT count) { given.assign(lengths, lengths + count); });
  const Spy<&Api::GdipSetPenDashOffset> phase([&](auto, REAL value) { offset = value; });
  for (const auto& row : cases) {
    // Cleared for each row, because a solid line makes neither call and would otherwise show the
    // values of the row before.
    given = {};
    offset = 0;
    Stroke(*canvas_, level_line_,
           {.line_cap = row.cap, .dashes = row.dashes, .dash_phase = 3, .line_width = 2}, kPureRed);
    EXPECT_EQ(std::tie(given, offset), std::tie(row.pairs, row.offset));
  }
}

TEST_F(GdiplusDrawing, MakesPensFromTheStrokeState) {
  std::vector<float> settings;
  // Appends all values to one list, so the order in which the pen is set up is checked along with
  // the values.
  const auto note = [&](auto... values) { (settings.push_back(values), ...); };
  const Spy<&Api::GdipCreatePen1> width([&](auto, REAL value, auto...) { note(value); });
  const Spy<&Api::GdipSetPenLineCap197819> caps([&](auto, auto... values) { note(values...); });
  const Spy<&Api::GdipSetPenLineJoin> join([&](auto, auto value) { note(value); });
  const Spy<&Api::GdipSetPenMiterLimit> limit([&](auto, auto value) { note(value); });
  const CKW_AffineMatrix shrinking{0.25f, 0, 0, 0.25f, 0, 0};

  Stroke(*canvas_, level_line_, {.miter_limit = 7}, kPureRed, kFillNone, &shrinking);
  // At a scale of 0.25 the pen is widened to 4, which is one device pixel. With kFillKeepThinPen,
  // below, it stays at 1.
  EXPECT_THAT(std::exchange(settings, {}),
              ElementsAre(4, LineCapFlat, LineCapFlat, DashCapFlat, LineJoinMiterClipped, 7));
  Stroke(*canvas_, level_line_, {.line_cap = ::LineCap::kRound, .line_join = ::LineJoin::kBevel},
         kPureRed, kFillKeepThinPen, &shrinking);
  EXPECT_THAT(settings,
              ElementsAre(1, LineCapRound, LineCapRound, DashCapRound, LineJoinBevel, 10));
}

TEST_F(GdiplusDrawing, PreparesPointsAndStrokesFigureByFigure) {
  std::vector<std::vector<KW_PathPoint>> paths;
  const Spy<&Api::GdipCreatePath2> created(
      [&](const PointF* at, const BYTE* types, INT count, auto...) {
        paths.emplace_back();
        for (int i = 0; i < count; ++i) paths.back().push_back({at[i].X, at[i].Y, types[i]});
      });
  const CKW_AffineMatrix matrix{4, 0, 0, 4, 1000, 0};
  Stroke(*canvas_,
         Path{Move(2, 3), Line(2, 3), Move(0, 0), Closed(Line(15000, 1)), Closed(Line(1, -15000))},
         {}, kPureRed, kFillNone, &matrix);
  // A line without length gets 0.01 added to x so that there is something to stroke.
  const std::vector<KW_PathPoint> dot = {{2, 3, 0}, {2.01f, 3, 1}};
  // Points are held within 50000 device units. With scale 4 and offset 1000, x stops at (50000 -
  // 1000) / 4 = 12250 and y at -50000 / 4 = -12500. The close flag, 0x80, remains only on the
  // figure's last point.
  const std::vector<KW_PathPoint> limited = {{0, 0, 0}, {12250, 1, 1}, {1, -12500, 0x81}};
  // The whole path is created first, with all five points, and then each figure by itself.
  EXPECT_THAT(paths, ElementsAre(testing::SizeIs(5), dot, limited));
}

TEST_F(GdiplusDrawing, DrawsOnlyRealSliversAsLines) {
  const CKW_AffineMatrix hundredfold{100, 0, 0, 100, 0, 0};
  // The rectangle here holds the two ends of a line, not an area. Scaled by 100, the first two
  // shapes are 50 long and 1 thick and become lines. The third starts the same way, but its last
  // corner is 50 away, so it must be filled as a path.
  const struct {
    Path path;
    CKW_Rect line;
  } cases[] = {
      {{Move(.1f, .2f), Line(.6f, .2f), Line(.6f, .21f), Line(.1f, .21f)}, {10, 20, 60, 20}},
      {{Move(.1f, .2f), Line(.11f, .2f), Line(.11f, .7f), Line(.1f, .7f)}, {11, 70, 10, 20}},
      {{Move(.1f, .2f), Line(.6f, .2f), Line(.6f, .21f), Line(.1f, .7f)}, {}},
  };
  CKW_Rect drawn;
  const Spy<&Api::GdipDrawLineI> lines([&](auto, auto, auto... ends) { drawn = {ends...}; });
  for (const auto& [path, line] : cases) {
    drawn = {};
    Canvas canvas;
    Fill(*canvas, path, kPureRed, kFillWinding, &hundredfold);
    EXPECT_EQ(drawn, line);
    const CKW_Rect ink = canvas.Look().InkBounds();
    // Whichever way it is drawn, the shape must keep its length of 50.
    EXPECT_NEAR(std::max(ink.Width(), ink.Height()), 50, 2);
  }
}

TEST_F(GdiplusDrawing, LeavesToGdiWhatItCannotTake) {
  // Path creation is made to fail, and the fill must still succeed with the same extent through
  // GDI.
  EngineGdiplus().GdipCreatePath2 = [](const GpPointF*, const BYTE*, INT, GpFillMode, GpPath**)
                                        WINAPI { return OutOfMemory; };
  EXPECT_TRUE(Fill(*canvas_, Path(10, 10, 40, 40), kPureRed));
  EXPECT_EQ(canvas_.Look().InkBounds(), (CKW_Rect{10, 10, 40, 40}));
}

TEST_F(GdiplusDrawing, InterpolatesByTheEnlargement) {
  std::vector<InterpolationMode> modes;
  const Spy<&Api::GdipSetInterpolationMode> chosen([&](auto, auto mode) { modes.push_back(mode); });
  const auto bitmap = RandomBitmap({KW_BitmapFormatCode::kArgb32}, 10, 10);
  // The size counts without its sign: -20 by 20 doubles both sides and is bilinear. In the next
  // call the width triples, but 19 falls short of twice the height, so high quality is chosen.
  canvas_.target().StretchBitmap(*bitmap, 50, 0, -20, 20);
  canvas_.target().StretchBitmap(*bitmap, 0, 0, 30, 19);
  EXPECT_THAT(modes, ElementsAre(InterpolationModeBilinear, InterpolationModeHighQuality));
}

TEST_F(GdiplusDrawing, DrawsPartsOfEveryRgbFormat) {
  const CKW_Rect part{3, 2, 29, 17};
  const Placement place{10, 20, part.Width(), part.Height()};
  for (const BitmapKind kind : AllBitmapKinds()) {
    const auto bitmap = RandomBitmap(kind, 32, 20);
    const bool is_rgb = !bitmap->IsMask() && !bitmap->IsCmyk();
    Canvas canvas;
    // The graphics object is a temporary that is gone at the end of this statement, before the
    // canvas is looked at.
    EXPECT_EQ(KW_GdipDrawBitmap(EngineGdiplus(),
                                CreateGdiplusGraphics(EngineGdiplus(), canvas.dc()).get(), *bitmap,
                                part, place),
              is_rgb);
    Picture expected = Canvas::Blank();
    // Masks and CMYK bitmaps are refused, and the canvas must then stay blank.
    if (is_rgb) expected.Draw(*bitmap, part, place);
    EXPECT_TRUE(LooksLike(canvas.Look(), expected, 2)) << kind.Name();
  }
}

}  // namespace
