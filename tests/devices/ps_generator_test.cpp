/*
 * Compares the generator's PostScript with exact text, since much of its work is deciding what to
 * leave out. The fixture takes the procedure set away first, so each test sees its own operators
 * alone. Generator state carries over from call to call within a test: colours, line settings,
 * fonts and glyph codes already written are not repeated, so the order of calls decides the
 * expected strings. The last test needs no generator and plays a printer that answers queries.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/postscript/level_detection.h"
#include "tests/devices/engine.h"
#include "tests/devices/picture.h"
#include "tests/devices/postscript.h"
#include "tests/support/allocation_probe.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using enum KW_BitmapFormatCode;

constexpr ColorOptions kOpaqueCmyk{.alpha_flag = 0xFF01FF};

// EngineTest comes first among the bases, so it is constructed before the generator and the font
// and destroyed after them.
class PSGenerator : public EngineTest, protected PostScriptJob {
 protected:
  PSGenerator() : PostScriptJob(3, 100, 200) {
    generator.BeginDocumentOutput();
    procedure_set_ = Take();
  }

  std::string Show(std::vector<GlyphPosition> glyphs) {
    EXPECT_TRUE(generator.DrawGlyphs(glyphs, font_, nullptr, nullptr, 12, kOpaqueBlack, {}));
    return Take();
  }

  const Path line_{Move(0, 0), Line(1, 2)};
  const CKW_FontInstance font_{BuiltinFace(kHelveticaFont)};
  std::string procedure_set_;
};

TEST_F(PSGenerator, WritesPathsInShortOperators) {
  const CKW_AffineMatrix shift{1, 0, 0, 1, 10, 20};
  const CKW_StrokeState state{.line_cap = LineCap::kSquare, .dashes = {3, 2}, .line_width = 0.5};
  generator.FillAndStrokePath(Path{Move(0, 0), Line(5, 0), Closed(Line(5, 5))}, &shift, &state,
                              kPureRed, kOpaqueBlack, kFillWinding, {});
  // With a stroke the matrix is written as cm and the points stay untransformed. The fill stands
  // between q and Q, and the stroke then follows without the path being written again.
  EXPECT_EQ(Take(),
            "2 J\n[3 2 ]0 d\n0 j\n0.5 w\n10 M\n"
            "mx Cm [1 0 0 1 10 20]cm 0 0 m 5 0 l 5 5 l h 1 0 0 rg\nq f Q 0 0 0 rg\ns sm\n");

  const Path curve{Move(0, 0), Curve(1, 1), Curve(2, 1), Closed(Curve(3, 0)), Curve(9, 9)};
  generator.FillAndStrokePath(curve, &shift, nullptr, kOpaqueBlack, kPureRed,
                              kFillAlternate | kFillAliased, {});
  // Without a stroke the matrix is applied to the points, so 0, 0 becomes 10 20 and no cm is
  // needed. The lone Curve point at the end is dropped, since a curve takes three. Black is not
  // written because the stroke above set it last.
  EXPECT_EQ(Take(), "10 20 m 11 21 12 21 13 20 c h\nF\n");
}

TEST_F(PSGenerator, WritesOnlyWhatThePrinterDoesNotKnow) {
  CKW_StrokeState state{.dashes = {3}};
  const auto stroke = [&] {
    // Drops whatever earlier calls wrote, so that the result is the text of this stroke alone.
    Take();
    Stroke(line_, state, kPureRed);
    return Take();
  };
  const std::string everything = stroke();
  EXPECT_EQ(stroke(), "0 0 m 1 2 l s\n");

  generator.PushGraphicsState();
  generator.PopGraphicsState(false);
  // After a pop the generator relies on nothing it wrote before, and gives colour and line
  // settings again.
  EXPECT_EQ(stroke(), everything);

  generator.FinishDocumentOutput();
  // Once a document is finished, the next operation starts another and brings the procedure set
  // along.
  EXPECT_EQ(stroke(), procedure_set_ + everything);
  // Pins the length of the procedure set, so a change to its text has to change this number too.
  EXPECT_EQ(procedure_set_.size(), 605u);

  // In CMYK the top byte is cyan rather than alpha: 00 FF 00 33 gives 0 1 0 and 0x33 / 255 = 0.2.
  Fill(line_, 0x00FF0033, kFillWinding, kOpaqueCmyk);
  EXPECT_EQ(Take(), "0 0 m 1 2 l 0 1 0 0.2 k\nf\n");
  // Red was the last RGB colour, but the CMYK fill came after it, so it must be written again.
  EXPECT_THAT(stroke(), HasSubstr("1 0 0 rg"));

  state.dash_phase = 1;
  EXPECT_EQ(stroke(), "[3 ]1 d\n0 0 m 1 2 l s\n");
}

TEST_F(PSGenerator, WritesNothingForWhatItRefusesOrNeedNotPaint) {
  const auto mask = RandomBitmap({kMask1}, 8, 8);
  const GlyphPosition glyph[] = {{40}};
  // Its determinant is 1 * 4 - 2 * 2 = 0, so whatever it maps falls on a line.
  const CKW_AffineMatrix flat{1, 2, 2, 4, 0, 0};
  EXPECT_FALSE(Fill(line_, 0x80FF0000));
  EXPECT_FALSE(Fill(line_, 0x00FF0000));
  EXPECT_FALSE(Fill(line_, 0xFFFFFFFF, kFillWinding, {.alpha_flag = 0xFF0180}));
  EXPECT_FALSE(Stroke(line_, {}, 0x80FF0000));
  EXPECT_FALSE(generator.BlitImage(*mask, 0xFEFF0000, 0, 0, {}));
  EXPECT_FALSE(generator.BlitImage(*RandomBitmap({kMask8}, 8, 8), kPureRed, 0, 0, {}));
  EXPECT_FALSE(generator.BlitImage(*RandomBitmap({kArgb32}, 8, 8), 0, 0, 0, {}));
  EXPECT_FALSE(generator.DrawGlyphs(glyph, font_, nullptr, nullptr, 12, 0x80000000, {}));

  // From here on the calls succeed, because there is nothing to paint. The Take at the end covers
  // these and the refusals above together.
  EXPECT_TRUE(Fill(line_, kPureRed, kFillNone));
  EXPECT_TRUE(generator.DrawImage(*mask, kPureRed, flat, 0, {}));
  EXPECT_TRUE(generator.DrawGlyphs(glyph, font_, nullptr, &flat, 12, kPureRed, {}));
  // No state was pushed, so there is nothing to restore and no Q may appear.
  generator.PopGraphicsState(false);
  EXPECT_EQ(Take(), "");
}

TEST_F(PSGenerator, FollowsTheClipBox) {
  const CKW_AffineMatrix doubling{2, 0, 0, 2, 0, 0};
  generator.ClipToPathFill(Path(5.2f, 5, 80, 40), &doubling, kFillWinding | kFillAliased);
  EXPECT_THAT(Take(), testing::EndsWith(" h W n\n"));
  // Doubled, the path spans 10.4 to 160 across and 10 to 80 down. The left edge becomes 10 and the
  // right one is cut to the page width of 100.
  const CKW_Rect outer{10, 10, 100, 80};
  generator.PushGraphicsState();
  // The first pop keeps the saved state, which lets the second pass clip and pop again without
  // another push.
  for (const bool keep : {true, false}) {
    generator.ClipToPathStroke(Path{Move(0, 20), Line(30, 20)}, &doubling, {.line_width = 2});
    // The line runs to 60, 40 after doubling and is widened on each side by its full width, 2 * 2
    // = 4. That gives 64 on the right and 36 to 44 down, while the outer clip holds the left at
    // 10.
    EXPECT_EQ(generator.clip_box(), (CKW_Rect{10, 36, 64, 44}));
    generator.PopGraphicsState(keep);
    EXPECT_EQ(generator.clip_box(), outer);
  }
  generator.FinishDocumentOutput();
  EXPECT_EQ(generator.clip_box(), (CKW_Rect{0, 0, 100, 200}));
}

TEST_F(PSGenerator, ChoosesTheFilterByImageAndLevel) {
  // `block` controls how well the pixels compress: squares of 16 are nearly flat, squares of 1 are
  // noise. So kRgb32 in large squares gets FlateDecode, while kRgb24 noise of the same size is
  // written without it. Small images get no filter either, unless a lossy one is allowed and
  // applies.
  const struct {
    KW_BitmapFormatCode format;
    int side;
    int block;
    int level;
    uint32_t flags;
    const char* ending;
  } cases[] = {
      {kMask1, 11, 4, 3, 0, "iM"},
      {kMask1, 12, 4, 3, 0,
       "<</K -1/EndOfBlock false/Columns 12/Rows 12>>/CCITTFaxDecode filter iM"},
      {kIndexed1, 8, 1, 3, kImageAllowLossy, "false 1 colorimage"},
      {kIndexed8, 31, 16, 3, 0, "false 1 colorimage"},
      {kIndexed8, 32, 16, 2, 0, "/RunLengthDecode filter false 1 colorimage"},
      {kRgb32, 32, 16, 3, 0, "/FlateDecode filter false 3 colorimage"},
      {kRgb24, 32, 1, 3, 0, "false 3 colorimage"},
      {kRgb24, 8, 1, 2, kImageAllowLossy, "/DCTDecode filter false 3 colorimage"},
      {kCmyk32, 32, 16, 3, kImageAllowLossy, "/FlateDecode filter false 4 colorimage"},
  };
  for (const auto& [format, side, block, level, flags, ending] : cases) {
    PostScriptJob job(level, 100, 100);
    job.generator.StretchImage(*RandomBitmap({format}, side, side, block), kPureRed,
                               {10, 20, 200, 100}, flags, {});
    const std::string size = std::to_string(side);
    // The place is left 10, top 20, width 200, height 100. The image is anchored at its lower
    // edge, 20 + 100 = 120, with a negative height.
    EXPECT_THAT(job.text, HasSubstr("[200 0 0 -100 10 120]cm " + size + " " + size));
    EXPECT_THAT(job.text,
                HasSubstr(std::string("]currentfile/ASCII85Decode filter ") + ending + "\n"));
  }
}

TEST_F(PSGenerator, DefinesEachGlyphShapeOnce) {
  EXPECT_THAT(Show({{40, 1, 2}}), HasSubstr("/X0 Ff/Encoding get 0/0 put\n"));
  // Glyph 40 is known by now, so its code 00 is enough. kNoGlyph still uses up a code, 01, but no
  // shape is written for it.
  EXPECT_EQ(Show({{40, 100, 200}, {kNoGlyph, 3, 4}}),
            "q[1 0 0 1 0 0]cm\n/X0 Ff 12 Fs Sf 100 200 m<00>Tj\n3 4 m<01>Tj\nQ\n");

  const auto narrowed = [](float a) {
    return GlyphPosition{40, 0, 0, 0, CKW_AffineMatrix{.a = a}};
  };
  // Scales of 0.5 and 0.505 are close enough to share one shape, while 0.52 gets its own. The
  // codes go on from 02 because 00 and 01 are taken.
  EXPECT_THAT(Show({narrowed(0.5f), narrowed(0.505f), narrowed(0.52f)}),
              HasSubstr("m<02>Tj\n0 0 m<02>Tj\n0 0 m<03>Tj\n"));

  // A finished document takes its fonts with it: the next text defines a new font, X1, and codes
  // start again at 0.
  generator.FinishDocumentOutput();
  EXPECT_THAT(Show({{40}}), HasSubstr("/X1 exch definefont pop\n/X1 Ff/CharProcs get begin/0{n "));
}

TEST_F(PSGenerator, DefinesAGlyphOnceForEachWidthThatShapesIt) {
  const FT_Face face = BuiltinFace(kSansMasterFont);
  const CKW_SubstituteFont master{.flags = CKW_SubstituteFont::kMultipleMaster, .weight = 500};
  const CKW_FontInstance font{face, &master};
  const auto h = static_cast<int32_t>(FT_Get_Char_Index(face, 'H'));
  // The fourth value is the width asked for. The third glyph repeats the first one's width, so it
  // must reuse code 00.
  const GlyphPosition glyphs[] = {{h, 0, 0, 450}, {h, 10, 0, 1000}, {h, 20, 0, 450}};
  ASSERT_TRUE(generator.DrawGlyphs(glyphs, font, nullptr, nullptr, 12, kOpaqueBlack, {}));
  const std::string written = Take();
  EXPECT_THAT(written, HasSubstr("0 0 m<00>Tj\n10 0 m<01>Tj\n20 0 m<00>Tj\n"));

  // The procedure's coordinates come in x, y pairs between the operators.
  const auto right_edge = [&](int character) {
    const std::string start = "begin/" + std::to_string(character) + "{n ";
    const size_t from = written.find(start) + start.size();
    // Reads from just after the procedure's opening up to its closing brace.
    std::istringstream words(written.substr(from, written.find('}', from) - from));
    std::vector<float> numbers;
    for (std::string word; words >> word;) {
      if (word != "m" && word != "l" && word != "c" && word != "f")
        numbers.push_back(std::stof(word));
    }
    float right = 0;
    for (size_t i = 0; i < numbers.size(); i += 2) right = std::max(right, numbers[i]);
    return right;
  };
  // Distinct codes alone would not show that the width took effect, so the outlines are compared
  // as well.
  EXPECT_GT(right_edge(1), right_edge(0) * 1.5f);

  // Without axes the width changes nothing.
  const CKW_FontInstance plain{face};
  ASSERT_TRUE(generator.DrawGlyphs(glyphs, plain, nullptr, nullptr, 12, kOpaqueBlack, {}));
  // The same face without the substitute counts as another shape, hence the new code 02, shared by
  // all three widths.
  EXPECT_THAT(Take(), HasSubstr("0 0 m<02>Tj\n10 0 m<02>Tj\n20 0 m<02>Tj\n"));
}

// A plain TEST starts no engine. It needs a suite name of its own, because GoogleTest does not
// allow TEST and TEST_F in one suite.
TEST(PSGeneratorWithoutEngine, RefusesTextWhenItHasNoGlyphCache) {
  PostScriptJob job(3, 100, 100);
  const GlyphPosition glyph[] = {{40}};
  EXPECT_FALSE(
      job.generator.DrawGlyphs(glyph, CKW_FontInstance{}, nullptr, nullptr, 12, kOpaqueBlack, {}));
}

TEST_F(PSGenerator, WritesAnOperationWholeOrNotAtAllWhenMemoryRunsOut) {
  const auto image = RandomBitmap({kRgb32}, 20, 20, 10);
  const GlyphPosition glyphs[] = {{40}, {41}};
  // Draws both glyphs once before allocations begin to fail.
  Show({{40}, {41}});
  test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
    // A new generator for each run, so that nothing remembered from an earlier failure can affect
    // the next.
    PostScriptJob job(2, 100, 100);
    job.generator.BeginDocumentOutput();
    job.generator.PushGraphicsState();
    job.generator.PopGraphicsState(false);
    EXPECT_THAT(job.Take(), testing::EndsWith("q\nQ\n"));
    const bool drew_image = job.generator.BlitImage(*image, 0, 0, 0, {});
    // Success must leave a complete image, and failure no text at all. Either way the text is
    // empty afterwards, as the loop below requires.
    EXPECT_TRUE(drew_image ? job.Take().ends_with(">\nQ\n") : job.text.empty());
    // Whichever attempt gets through must bring the colour and the font along.
    for (int attempt = 0; attempt < 2 && job.text.empty(); ++attempt) {
      // If a failed first attempt marked the colour or the font as written, the second would leave
      // it out and this check would fail.
      if (job.generator.DrawGlyphs(glyphs, font_, nullptr, nullptr, 12, kPureRed, {})) {
        EXPECT_THAT(job.text, StartsWith("1 0 0 rg\n8 dict begin"));
      }
    }
  });
}

TEST(PostScriptLevel, FollowsWhatThePrinterAnswers) {
  using enum PrinterEscape;
  // A level comes from kGetFeatureSetting alone. A printer that supports an escape listed here but
  // gives no level counts as 2, and one that supports none as 0.
  const struct {
    std::vector<PrinterEscape> supported;
    int level_at_first;
    int level_once_identified;  // Negative if identifying fails.
    int expected;
  } printers[] = {
      {{}, 3, 3, 0},
      {{kPostScriptData}, 3, 3, 2},
      {{kGetFeatureSetting}, 3, 0, 3},
      {{kGetFeatureSetting, kPostScriptIdentify}, 0, 3, 3},
      {{kGetFeatureSetting, kPostScriptIdentify}, 0, 0, 2},
      {{kGetFeatureSetting, kPostScriptIdentify}, 0, -1, 2},
      {{kPostScriptIdentify}, 3, 3, 2},
  };
  for (const auto& printer : printers) {
    int level = printer.level_at_first;
    const auto answer = [&](PrinterEscape escape, int32_t input, int32_t* output) -> int {
      if (escape == kQuerySupport) {
        return std::ranges::count(printer.supported, PrinterEscape{input});
      }
      // An escape may be sent only after the printer has said that it supports it.
      EXPECT_THAT(printer.supported, testing::Contains(escape));
      EXPECT_EQ(input, escape == kGetFeatureSetting ? 2 : 0);
      // Identifying changes what the printer reports from then on: in the fourth row the level is
      // 0 before and 3 after. A level of -1 makes the call itself fail.
      if (escape == kPostScriptIdentify) return (level = printer.level_once_identified) >= 0;
      // A level of 0 is stored but reported as a failure.
      return (*output = level) > 0;
    };
    EXPECT_EQ(DetectPostScriptLevel(answer), printer.expected) << &printer - printers;
  }
}

}  // namespace
