// The choice of fonts, and text as page content.
#include "plugins/summary/font_map.h"
#include "plugins/summary/page_content.h"
#include "plugins/summary/text_box.h"
#include "plugins/summary/text_output.h"
#include "tests/summary/workbench_test.h"

namespace summary {
namespace {

constexpr Rect kLetter{0, 0, 612, 792};

// A test fills source_ first, then calls Target, which opens the source as it stands at that
// moment. NameFor uses the map that Target makes, so it must come after it.
class Fonts : public WorkbenchTest {
 protected:
  // Binds a font map to a new page and to the source's only annotation.
  CNW_FontMap& Target(const std::string& annotation) {
    source_.AddPage({annotation});
    const PdfDocument source = Open(source_);
    const PdfArray list = PdfDictionary_GetArray(PdfDocument_GetPageDict(source, 0), "Annots");
    fonts_.emplace(source, summary_.get());
    fonts_->SetFontTarget(AsDictionary(PdfObject_GetDirect(PdfArray_GetAt(list, 0))),
                          NewPageWithBoxes(summary_.get(), kLetter, kLetter));
    return *fonts_;
  }

  std::string NameFor(char16_t character) {
    return std::string(fonts_->GetEntryResourceName(fonts_->ChooseFontIndex(character, 1, 0)));
  }

  void TearDown() override {
    // The map was given the summary document, so it goes before the base class clears up.
    fonts_.reset();
    WorkbenchTest::TearDown();
  }

  std::optional<CNW_FontMap> fonts_;
};

TEST(Charsets, EveryScriptHasAFontAndIdeographsFollowTheSystem) {
  struct Case {
    char16_t character;
    unsigned code_page;
    int charset;
    std::string_view font;
  };
  // A character shared by the East Asian scripts takes its charset from the system's code page, so
  // one ideograph gives 134, 136 or 128. Kana settle the matter themselves: they give 128 even
  // under code page 950.
  for (const Case& c : {
           Case{u'é', 1252, 0, "Helvetica"},
           Case{u'中', 1252, 134, "SimSun"},
           Case{u'中', 950, 136, "MingLiU"},
           Case{u'中', 932, 128, "MS Gothic"},
           Case{u'か', 950, 128, "MS Gothic"},
           Case{u'한', 1252, 129, "Batang"},
           Case{u'Ж', 1252, 204, "Arial"},
           Case{u'λ', 1252, 161, "Arial"},
           Case{u'ğ', 1252, 162, "Arial"},
           Case{u'ł', 1252, 238, "Tahoma"},
           Case{u'ế', 1252, 163, "Arial"},
           Case{0x05D0, 1252, 177, "Arial"},
           Case{0x0627, 1252, 178, "Arial"},
           Case{u'ก', 1252, 222, "Tahoma"},
       }) {
    const Charset charset = CharsetForCodePoint(c.character, Charset::kDefault, c.code_page);
    EXPECT_EQ(static_cast<int>(charset), c.charset);
    EXPECT_EQ(BaseFontNameForCharset(charset), c.font);
  }
}

TEST_F(Fonts, ACommentsOwnFontsComeBeforeNewOnes) {
  // With /FirstChar 97, one width covers just a, and two cover a and b. So a is found in the
  // form's font, b in the appearance's, and c in neither.
  const std::string only_a = "<< /Subtype /Type1 /BaseFont /Courier /FirstChar 97 /Widths [600] >>";
  source_.catalog_entries = "/AcroForm << /DR << /Font << /KWTITLE " + only_a + " >> >> >>";
  const std::string appearance = source_.AddStream(
      "/Resources << /Font << /Dingbats << /Subtype /Type1 /BaseFont /ZapfDingbats >>"
      " /Own << /Subtype /Type1 /BaseFont /Courier /FirstChar 97 /Widths [600 600] >> >> >>",
      "");
  CNW_FontMap& fonts = Target(Note("", "/DA (/KWTITLE 9 Tf) /AP << /N " + appearance + " >>"));

  EXPECT_EQ(NameFor(u'a'), "KWTITLE");
  EXPECT_EQ(NameFor(u'b'), "Own");
  EXPECT_EQ(NameFor(u'c'), "Helvetica");
  // ZapfDingbats is not taken for the arrow, and as nothing else chose it, it is missing from the
  // page's fonts below.
  EXPECT_EQ(NameFor(u'→'), "Arial");
  EXPECT_EQ(NameFor(u'か'), "MSGothic");
  // Half of a surrogate pair is not a character, so no font is found for it.
  EXPECT_EQ(fonts.ChooseFontIndex(0xD83D, 1, 0), text::kNoFont);
  fonts.SetPreferTitleFont(true);
  EXPECT_EQ(NameFor(u'a'), "KWFONT0");  // Its usual name is taken on this page.
  EXPECT_THAT(KeysOf(GetNestedDict(Page(0), {"Resources", "Font"})),
              ElementsAre("Arial", "Helvetica", "KWFONT0", "KWTITLE", "MSGothic", "Own"));
}

TEST_F(Fonts, TheSummaryGetsOnlyTheFontsThatItUses) {
  CNW_FontMap& fonts = Target(Note(""));
  const auto next_object_number = [&] {
    // Asking costs a number, because an empty dictionary is added to learn it. So before + 1 means
    // that nothing else was added in between, and more than before + 2 that the arrow's font
    // brought objects of its own.
    return PdfDocument_AddIndirectObject(summary_.get(), PdfDictionary_New());
  };
  const int before = next_object_number();
  EXPECT_EQ(fonts.ChooseFontIndex(0x2603, 1, 0), text::kNoFont);  // No font has a snowman.
  EXPECT_EQ(next_object_number(), before + 1);
  EXPECT_EQ(NameFor(u'→'), "Arial");
  EXPECT_GT(next_object_number(), before + 2);
}

TEST_F(Fonts, AFontsNameCannotBreakOutOfTheContent) {
  const std::string appearance = source_.AddStream(
      "/Resources << /Font << /F#20#2fx#23#28#e9 << /Subtype /Type1 /BaseFont /Courier >> >> >>",
      "");
  CNW_FontMap& fonts = Target(Note("", "/AP << /N " + appearance + " >>"));
  // The font's name holds a space, a slash, a number sign and a parenthesis. Written plainly, the
  // space would end the name and the parenthesis would open a string, so they go out as # and two
  // hex digits.
  DrawTextBox(summary_.get(), Page(0), {}, fonts, u"a", {.font_size = 10});
  EXPECT_THAT(ContentOf(Page(0)), HasSubstr("/F#20#2Fx#23#28#E9 10 Tf"));
}

TEST_F(Fonts, TextIsWrittenLineByLineOrAsObjects) {
  CNW_FontMap& fonts = Target(Note("",
                                   "/DA (/F 9 Tf) /DR << /Font << /F << /Subtype /Type1 "
                                   "/BaseFont /Courier /FontDescriptor << /Ascent 800 "
                                   "/Descent -200 >> >> >> >>"));
  // An ascent of 800 and a descent of -200 make a line of 10-point text exactly 10 high. The text
  // breaks at its space, which gives two lines.
  EXPECT_NEAR(MeasureTextHeight(fonts, 10, 20, u"ab cd"), 20, 0.001);
  struct Fitting {
    float height;
    std::u16string_view content;
    AtLeast at_least;
    size_t count;
  };
  // Every line is 10 points tall and holds two letters; one that ends on the bottom fits.
  for (const Fitting& c : {
           // Line breaks and the space at a wrap count with the line that they end: two lines of
           // a\r\nb\r\nc are 6 characters, and the first line of "ab cd" is 3. At 19.99 points the
           // second line no longer fits.
           Fitting{25, u"a\r\nb\r\nc", AtLeast::kNothing, 6},
           Fitting{9, u"ab cd", AtLeast::kNothing, 0},
           Fitting{9, u"ab cd", AtLeast::kOneLine, 3},
           Fitting{10, u"ab", AtLeast::kNothing, 2},
           Fitting{10, u"ab cd", AtLeast::kNothing, 3},
           Fitting{20, u"ab cd", AtLeast::kNothing, 5},
           Fitting{20, u"ab cd ef", AtLeast::kNothing, 6},
           Fitting{20, u"a\nb\nc", AtLeast::kNothing, 4},
           Fitting{19.99f, u"ab cd ef", AtLeast::kNothing, 3},
       }) {
    EXPECT_EQ(CountFittingChars(fonts, 10, 20, c.height, c.content, c.at_least), c.count)
        << c.height << " points";
  }

  const text::UniqueVariableText engine(text::CreateVariableText());
  engine->SetFontProvider(&fonts);
  engine->SetTextSize(10);
  engine->SetWidthScale(50);
  engine->SetLetterSpacing(2);
  engine->EnableMultiLine(true);
  engine->Prepare();
  engine->LoadText(u"ab\ncd", 1, nullptr, nullptr);
  engine->LayoutAll();
  // The range starts behind a and ends behind c, so b and c are written. At half width a takes (6
  // + 2) / 2 = 4 points, which puts b at 5 + 4 = 9; the baseline is 8 below the top, at 92. The
  // next Td is relative: back 4 and down 10.
  EXPECT_EQ(TextToContentStream(*engine, fonts, {5, 100}, {{{0, 0, 0}, {1, 0, 0}}}),
            "50 Tz\n2 Tc\n9 92 Td\n/F 10 Tf\n<62> Tj\n-4 -10 Td\n<63> Tj\n");

  const Owned<PdfPage> page(PdfPage_New());
  PdfPage_Load(page.get(), summary_.get(), Page(0), 0);
  AddTextObjects(page.get(), *engine, fonts, {5, 100});
  AddLinePathObject(page.get(), {1, 2}, {3, 4}, 5);
  EXPECT_THAT(ShownOn(Page(0)), ElementsAre("ab", "cd"));
  // The second line's baseline is 100 - 10 - 8 = 82.
  EXPECT_THAT(ContentOf(Page(0)), testing::AllOf(HasSubstr("5 82 "), HasSubstr("1 2 m 3 4 l")));
}

}  // namespace
}  // namespace summary
