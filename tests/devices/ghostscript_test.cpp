// What a PostScript interpreter makes of the generator's output.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "graphics/device/blit_area.h"
#include "tests/devices/engine.h"
#include "tests/devices/picture.h"
#include "tests/devices/postscript.h"

namespace {

using enum KW_BitmapFormatCode;

constexpr char kCmykProfile[] = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Each test describes its scene twice, as PostScript through job_ or generator_ and as plain
// rectangles or bitmaps in a Picture. Render then runs the interpreter on the PostScript and the
// two pictures are compared. The parameter is the PostScript language level.
class Ghostscript : public EngineTest, public testing::WithParamInterface<int> {
 protected:
  // Rendering at 72 dpi makes one PostScript unit one pixel, so the same numbers serve the job,
  // the page size and the expected picture.
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 640;

  // Fails the test on an error, a font that is looked for, or anything left on the stack.
  static Picture Render(PostScriptJob& job, bool cmyk = false, const std::string& options = "") {
    // Must come before job.text is read, so that whatever the generator writes at the end is part
    // of the job.
    job.generator.FinishDocumentOutput();
    const test::ScratchFolder folder;
    // The matrix turns the y axis over, as PostScript counts from the bottom: y = 10 becomes 630,
    // ten rows below the top. The name "unbalanced" is not defined, so running it raises an error
    // if operands are left over.
    test::WriteBytes(folder / "job.ps", "[1 0 0 -1 0 " + std::to_string(kHeight) + "] concat" +
                                            job.text + "count 0 ne {unbalanced} if showpage\n");
    // Output goes to a log because some problems, such as a font being searched for, need not
    // change the exit code.
    const std::string command = "cd '" + folder.path().string() +
                                "' && gs -dBATCH -dNOPAUSE -dUseFastColor -r72 -o page -g" +
                                std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                (cmyk ? " -sDEVICE=pamcmyk32 " : " -sDEVICE=ppmraw ") + options +
                                " job.ps >log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(test::ReadBytes(folder / "log"), Not(testing::ContainsRegex("[Ff]ont|[Ee]rror")));

    const std::string file = test::ReadBytes(folder / "page");
    Picture page(kWidth, kHeight);
    const size_t size = cmyk ? 4 : 3;
    // The image header stands before the pixels, so these are taken from the end: 800 x 640 x 3 =
    // 1,536,000 bytes for RGB and 2,048,000 for CMYK.
    const uint8_t* pixel = AsBytes(file).last(page.pixels.size() * size).data();
    for (uint32_t& color : page.pixels) {
      // Four CMYK bytes replace the old value entirely. Three RGB bytes leave the lowest byte of
      // the picture's initial colour on top, in the place of alpha.
      for (size_t index = 0; index < size; ++index) color = color << 8 | *pixel++;
    }
    return page;
  }

  // The interpreter paints every pixel that a shape touches, so edges are not compared.
  static testing::AssertionResult ShapesLookLike(const Picture& page, const Picture& expected) {
    // Flatness is judged on the expected picture and not on the page, so a shape that is missing
    // from the page still counts as a difference.
    return LooksLike(page, expected, 0,
                     [&](int x, int y) { return expected.IsFlatAround(x, y, 1); });
  }

  PostScriptJob job_{GetParam(), kWidth, kHeight};
  // Refers into job_, so it has to be declared after it.
  CKW_PSGenerator& generator_ = job_.generator;
  Picture expected_{kWidth, kHeight};
};

INSTANTIATE_TEST_SUITE_P(Level, Ghostscript, testing::Values(2, 3),
                         testing::PrintToStringParamName());

TEST_P(Ghostscript, FillsAndStrokes) {
  Path nested(10, 10, 90, 90);
  nested.AddRectangle(30, 30, 70, 70);
  // A fill of kind none must leave no mark, which is why expected_ gets nothing for it.
  job_.Fill(Path(0, 0, 500, 500), kPureRed, kFillNone);
  job_.Fill(nested, kPureRed, kFillAlternate);
  expected_.Fill({10, 10, 90, 90}, kPureRed);
  expected_.Fill({30, 30, 70, 70}, kOpaqueWhite);

  const CKW_AffineMatrix wider{2, 0, 0, 1, 100, 0};
  const CKW_StrokeState frame{.line_width = 8};
  generator_.FillAndStrokePath(nested, &wider, &frame, kPureGreen, kPureBlue, kFillWinding, {});
  // The matrix maps x from 10..90 to 120..280 and also stretches the pen, so a line width of 8
  // reaches 8 pixels to each side but only 4 up and down. The winding rule fills the inner
  // rectangle too, hence green inside both frames.
  for (const CKW_Rect& r : {CKW_Rect{120, 10, 280, 90}, CKW_Rect{160, 30, 240, 70}}) {
    expected_.Fill({r.left - 8, r.top - 4, r.right + 8, r.bottom + 4}, kPureBlue);
    expected_.Fill({r.left + 8, r.top + 4, r.right - 8, r.bottom - 4}, kPureGreen);
  }

  for (const int phase : {0, 10}) {
    const int y = 200 + 2 * phase;
    job_.Stroke(Path{Move(100, y), Line(250, y)},
                {.dashes = {30, 20}, .dash_phase = static_cast<float>(phase), .line_width = 10},
                kPureRed);
    // Dashes repeat every 50 units. With phase 10 the first one starts at 90 and shows as
    // 100..120, followed by 140..170, 190..220 and 240..250, cut at the end of the line.
    for (int start = 100 - phase; start < 250; start += 50) {
      expected_.Fill({std::max(start, 100), y - 5, std::min(start + 30, 250), y + 5}, kPureRed);
    }
  }
  EXPECT_TRUE(ShapesLookLike(Render(job_), expected_));
}

TEST_P(Ghostscript, ClipsUntilTheStateIsRestored) {
  const Path page(0, 0, kWidth, kHeight);
  const CKW_AffineMatrix doubling{2, 0, 0, 2, 0, 0};
  Path ring(10, 10, 50, 50);
  ring.AddRectangle(20, 20, 40, 40);
  generator_.PushGraphicsState();
  generator_.ClipToPathFill(ring, &doubling, kFillAlternate);
  job_.Fill(page, kPureRed);
  expected_.Fill({20, 20, 100, 100}, kPureRed);
  expected_.Fill({40, 40, 80, 80}, kOpaqueWhite);

  // Passing true lifts the ring clip but keeps the saved state, so the single push above also
  // serves the final pop.
  generator_.PopGraphicsState(true);
  generator_.ClipToPathStroke(Path{Move(100, 100), Line(200, 100)}, &doubling,
                              {.line_cap = LineCap::kSquare, .line_width = 10});
  job_.Fill(Path(0, 0, 300, 300), kPureRed);
  // Doubled, the line runs from 200 to 400 and is 20 wide. The square cap adds 10 in front, giving
  // 190, and the filled area ends at 300.
  expected_.Fill({190, 190, 300, 210}, kPureRed);

  generator_.PopGraphicsState(false);
  job_.Fill(Path(400, 400, 450, 450), kPureRed);
  expected_.Fill({400, 400, 450, 450}, kPureRed);
  EXPECT_TRUE(ShapesLookLike(Render(job_), expected_));
}

TEST_P(Ghostscript, KeepsThePagesClipAfterTheOutputEnded) {
  generator_.ClipPageToPath(Path(10, 20, 60, 70));
  // Ends the output midway. The clip must hold for the fill that follows, and Render ends the
  // output once more.
  generator_.FinishDocumentOutput();
  EXPECT_EQ(generator_.clip_box(), (CKW_Rect{10, 20, 60, 70}));
  job_.Fill(Path(0, 0, kWidth, kHeight), kPureRed);
  expected_.Fill({10, 20, 60, 70}, kPureRed);
  EXPECT_TRUE(ShapesLookLike(Render(job_), expected_));
}

TEST_P(Ghostscript, IsGivenNoOperandThatEndsTheJob) {
  // PostScript refuses dash arrays that are negative or all zero and miter limits below 1. 1e-9 is
  // not zero but can become so when written with few digits. A solid line is expected for each
  // state.
  const CKW_StrokeState states[] = {{.dashes = {0, 1e-9f}, .line_width = 10},
                                    {.dashes = {30, -20}, .line_width = 10},
                                    {.miter_limit = 0.5, .line_width = 10}};
  int y = 0;
  for (const CKW_StrokeState& state : states) {
    y += 20;
    // The path starts with a line instead of a move. In PostScript a lineto without a current
    // point is an error, so the first point has to act as the start.
    job_.Stroke(Path{Line(10, y), Line(200, y)}, state, kPureRed);
    expected_.Fill({10, y - 5, 200, y + 5}, kPureRed);
  }
  const CKW_FontInstance font{BuiltinFace(kTimesFont)};
  const GlyphPosition glyph[] = {{40}};
  const CKW_AffineMatrix tiny{1e-8f, 0, 0, 1e-8f, 0, 0};
  // Size 0 and a scale of 1e-8 leave nothing to see, so expected_ gets no glyphs, yet both calls
  // must report success and the job must run through.
  EXPECT_TRUE(generator_.DrawGlyphs(glyph, font, nullptr, nullptr, 0, kPureRed, {}));
  EXPECT_TRUE(generator_.DrawGlyphs(glyph, font, nullptr, &tiny, 12, kPureRed, {}));
  EXPECT_TRUE(ShapesLookLike(Render(job_), expected_));
}

TEST_P(Ghostscript, ShowsEveryLosslessImageExactly) {
  int top = 0;
  for (const BitmapKind kind : AllBitmapKinds()) {
    if (IsAlphaFormat(kind.format) || IsCmykFormat(kind.format) || kind.format == kMask8) continue;
    // Too small to compress, too noisy to compress, and compressible; without codecs; mirrored.
    const struct {
      int width, height, block;
      bool with_codecs;
      Placement place;
    } images[] = {{9, 7, 1, true, {0, top, 9, 7}},
                  {67, 41, 1, true, {20, top, 67, 41}},
                  {67, 41, 9, true, {100, top, 134, 82}},
                  {67, 41, 9, false, {250, top, 67, 41}},
                  {67, 41, 9, true, {400, top + 41, -67, -41}}};
    for (const auto& [width, height, block, with_codecs, place] : images) {
      // This setting is global and outlasts the loop body. The last entry has codecs, so every
      // kind ends with them in place again.
      KW_GetGraphicsModule()->codec_modules = with_codecs ? codecs_.get() : nullptr;
      const auto bitmap = RandomBitmap(kind, width, height, block);
      ASSERT_TRUE(generator_.StretchImage(*bitmap, kPureBlue, place, 0, {})) << kind.Name();
      expected_.Draw(*bitmap, BoundsOf(*bitmap), place, kPureBlue);
    }
    // The tallest placement is 82 high, so rows do not overlap.
    top += 85;
  }
  // Flate belongs to language level 3, so level 2 has to make do with run lengths.
  EXPECT_THAT(job_.text, testing::HasSubstr(GetParam() == 2 ? "/RunLength" : "/Flate"));
  EXPECT_TRUE(LooksLike(Render(job_), expected_));
}

// The interpreter must find the end of the data wherever that falls in a filter's buffer.
TEST_P(Ghostscript, ResumesAfterImageDataOfAnyLength) {
  // Raw 8-bit data grows from 64 to 19,200 bytes in steps of one row, and the block sizes vary how
  // well it compresses.
  for (int height = 1; height <= 300; ++height) {
    generator_.BlitImage(*RandomBitmap({kIndexed8}, 64, height), 0, 0, 0, {});
    generator_.BlitImage(*RandomBitmap({kIndexed8}, 64, height, 3), 0, 0, 0, {});
    generator_.BlitImage(*RandomBitmap({kMask1}, 64, height, 2), kPureRed, 0, 0, {});
    generator_.StretchImage(*RandomBitmap({kIndexed8}, 64, height, 2), 0, {0, 0, 9, 9},
                            kImageAllowLossy, {});
  }
  // Drawn last and clear of the images: if the end of any data were misjudged, the rest would be
  // read as program text and this square would be lost.
  job_.Fill(Path(400, 400, 450, 450), kPureGreen);
  EXPECT_EQ(Render(job_).At(420, 420), kPureGreen);
}

TEST_P(Ghostscript, ShowsLossyAndColourManagedImagesClosely) {
  int left = 0;
  for (const KW_BitmapFormatCode format : {kIndexed8, kRgb24, kRgb32}) {
    // Blocks of 32 pixels leave flat areas to compare, since lossy compression blurs the colours
    // near edges.
    const auto bitmap = RandomBitmap({format}, 96, 64, 32);
    const Placement place{left += 100, 10, 96, 64};
    generator_.StretchImage(*bitmap, 0, place, kImageAllowLossy, {});
    expected_.Draw(*bitmap, BoundsOf(*bitmap), place);
  }
  const auto red = CKW_DIBitmap::New(40, 40, kRgb32);
  red->Clear(kPureRed);
  generator_.BlitImage(*red, 0, 0, 100, {.transform = RedBlueSwap()});
  job_.Fill(Path(50, 100, 90, 140), kPureRed, kFillWinding, {.transform = RedBlueSwap()});
  // Red goes in and blue must come out, for the bitmap as for the path.
  expected_.Fill({0, 100, 40, 140}, kPureBlue);
  expected_.Fill({50, 100, 90, 140}, kPureBlue);
  EXPECT_TRUE(LooksLike(Render(job_), expected_, 4,
                        [&](int x, int y) { return expected_.IsFlatAround(x, y, 2); }));
}

TEST_P(Ghostscript, PrintsCmykInkForInk) {
  constexpr KW_CmykColor kInk = 0x2080C010;
  constexpr KW_ArgbColor kOrange = 0xFFE08020;
  const std::string profile = test::ReadBytes(kCmykProfile);
  KW_IccTransform* const to_cmyk = codecs_->icc_module()->CreateColorTransform(
      kSrgb, {.kind = KW_IccProfileSpec::Kind::kData, .data = AsBytes(profile)}, nullptr, 0, 0, 0,
      0);
  // The expected ink comes from the same transform, so the test checks that it is applied once and
  // that its result reaches the page unaltered.
  PixelBytes orange_ink;
  codecs_->icc_module()->TransformScanline(to_cmyk, orange_ink.data(),
                                           ToPixelBytes(kOrange, false).data(), 1);

  PostScriptJob job(GetParam(), kWidth, kHeight, true);
  const auto direct = CKW_DIBitmap::New(40, 40, kCmyk32);
  direct->Clear(kInk);
  const auto indexed = RandomBitmap({kCmykIndexed1}, 40, 40);
  // With both palette entries equal, the random bits do not matter and the square is one ink.
  indexed->SetPalette(std::array{kInk, kInk});
  const auto managed = CKW_DIBitmap::New(40, 40, kRgb24);
  managed->Clear(kOrange);
  job.Fill(Path(0, 0, 40, 40), kInk, kFillWinding, {.alpha_flag = kCmykColorFlag | kOpaque});
  job.generator.StretchImage(*direct, 0, {50, 0, 40, 40}, kImageAllowLossy, {});
  job.generator.BlitImage(*indexed, 0, 100, 0, {});
  job.Fill(Path(0, 50, 40, 90), kOrange, kFillWinding, {.transform = to_cmyk});
  job.generator.BlitImage(*managed, 0, 50, 50, {.transform = to_cmyk});

  // Blank paper is 0 here, as no ink is printed, unlike the white of the RGB pictures.
  Picture inks(kWidth, kHeight, 0);
  for (const int x : {0, 50, 100}) inks.Fill({x, 0, x + 40, 40}, kInk);
  for (const int x : {0, 50}) inks.Fill({x, 50, x + 40, 90}, FromPixelBytes(orange_ink, true));
  EXPECT_TRUE(ShapesLookLike(Render(job, true), inks));
}

// How far the ink in a square cell is from FreeType's own rendering, as a share of the latter.
double GlyphError(const Picture& page, int cell, FT_Face face, const GlyphPosition& glyph) {
  FT_Load_Glyph(face, glyph.glyph_index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int origin_x = KW_Round(glyph.x);
  const int origin_y = KW_Round(-glyph.y);
  double error = 0;
  // Starting at one full pixel avoids a division by zero for a blank glyph.
  double ink = 255;
  // Integer division finds the cell around the origin: 70 / 40 * 40 = 40, so rows 40 to 79 are
  // compared.
  for (int y = origin_y / cell * cell; y < (origin_y / cell + 1) * cell; ++y) {
    for (int x = origin_x / cell * cell; x < (origin_x / cell + 1) * cell; ++x) {
      // Pixels left of or above the bitmap wrap to huge unsigned values, so the single upper
      // comparison rejects them too.
      const unsigned column = x - origin_x - face->glyph->bitmap_left;
      const unsigned row = y - origin_y + face->glyph->bitmap_top;
      const bool inside = column < bitmap.width && row < bitmap.rows;
      const int coverage = inside ? bitmap.buffer[row * bitmap.pitch + column] : 0;
      // Red ink on white lowers green from 255 towards 0, so 255 minus green is the coverage.
      error += std::abs(255 - GreenOf(page.At(x, y)) - coverage);
      ink += coverage;
    }
  }
  return error / ink;
}

TEST_P(Ghostscript, ShowsHundredsOfGlyphsAgainAfterTheOutputEnded) {
  constexpr int kCell = 40;
  constexpr int kSize = 30;
  constexpr int kColumns = kWidth / kCell;
  const CKW_AffineMatrix upwards{1, 0, 0, -1, 0, 0};
  const CKW_FontInstance font{BuiltinFace(kCourierFont + 1)};
  std::vector<GlyphPosition> glyphs;
  // Glyphs 1 to 300 are more than the 256 codes of a simple PostScript font. Indexes 310 to 319
  // repeat glyphs 11 to 20, which were already shown before the output ended.
  for (int index = 0; index < 320; ++index) {
    glyphs.push_back(
        {index % 300 + 1, index % kColumns * kCell + 8.0f, -(index / kColumns * kCell + 30.0f)});
  }
  generator_.DrawGlyphs(std::span(glyphs).first(310), font, nullptr, &upwards, kSize, kPureRed, {});
  generator_.FinishDocumentOutput();
  generator_.DrawGlyphs(std::span(glyphs).subspan(310), font, nullptr, &upwards, kSize, kPureRed,
                        {});

  // Smooths the text, as FreeType's coverage values are grey levels as well.
  const Picture page = Render(job_, false, "-dTextAlphaBits=4");
  FT_Set_Pixel_Sizes(font.face, 0, kSize);
  for (const GlyphPosition& glyph : glyphs) {
    EXPECT_LT(GlyphError(page, kCell, font.face, glyph), 0.3) << "glyph " << glyph.glyph_index;
  }
  // Red ink on white never lowers the red channel, so a mark in another colour, such as black, is
  // caught here.
  EXPECT_TRUE(std::ranges::all_of(page.pixels, [](uint32_t color) { return RedOf(color) == 255; }));
}

}  // namespace
