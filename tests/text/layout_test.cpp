#include <gtest/gtest.h>

#include "tests/text/fixed_width_text.h"

namespace text {
namespace {

constexpr float kLeft = FixedWidthText::kLeft;
constexpr float kTop = FixedWidthText::kTop;
constexpr float kClose = 0.001f;

void ExpectBox(const CPVT_Box& actual, const CPVT_Box& expected) {
  EXPECT_NEAR(actual.left, expected.left, kClose);
  EXPECT_NEAR(actual.right, expected.right, kClose);
  EXPECT_NEAR(actual.top, expected.top, kClose);
  EXPECT_NEAR(actual.bottom, expected.bottom, kClose);
}

void ExpectOrigin(const CPVT_WordRecord& word, float x, float depth) {
  EXPECT_NEAR(word.x, kLeft + x, kClose);
  EXPECT_NEAR(word.y, kTop - depth, kClose);
}

TEST(Layout, BreaksLinesByCharacterClass) {
  // Four characters fit on a line; '|' marks the expected breaks.
  for (const std::u16string_view expected : {
           u"AB |CD",       // After a space.
           u"abcd|efgh|j",  // No opportunity: before the overflow.
           u"a |é1Ａ",      // Letters of any block and digits hold together.
           u"a |bc |de",    // A space that overflows takes its word along.
           u"ab;|cd",       // After punctuation.
           u"a |b-cd",      // Not around a connective symbol.
           u"a |3.14",
           u"abc|(de",  // Before an opening bracket,
           u"a|(( b",   // and not after it.
           u"abc|$12",  // A currency sign stays with its number.
           u"abc|№7", u"abc|$中",
           u"中文中文|中",    // Between any two CJK characters,
           u"中文中|文。",    // but not before a full stop,
           u"中文中|「文」",  // nor after an opening quote.
           u"中文|abc", u"abc中|d",
           u"я |дома",  // Other scripts break at spaces only.
       }) {
    std::u16string content(expected);
    std::erase(content, u'|');
    FixedWidthText text(45);
    text.Load(content);
    EXPECT_EQ(text.Text(u"|"), expected);
  }
}

TEST(Layout, PutsAnOverwideCharacterOnItsOwnLineAndWrapsOnlyWhenAsked) {
  FixedWidthText text(25);
  ExpectBox(text.Load(u"aWb"), {.left = 0, .right = 30, .top = 0, .bottom = 30});
  EXPECT_EQ(text.Text(u"|"), u"a|W|b");
  text->EnableWordWrap(false);
  ExpectBox(text->LayoutAll(), {.left = 0, .right = 50, .top = 0, .bottom = 10});
  EXPECT_EQ(text.Text(u"|"), u"aWb");
}

TEST(Layout, StacksLinesByTheirTallestFontAndTheLeading) {
  FixedWidthText text(100);
  text->SetLineGap(3);
  ExpectBox(text.Load(u"a\n\nb中"), {.left = 0, .right = 20, .top = 0, .bottom = 13 + 13 + 23});
  ExpectOrigin(text.Word(0), 0, 3 + 8);
  ExpectOrigin(text.Word(4), 10, 26 + 3 + 16);
  EXPECT_EQ(text.Word(4).font_index, 1);
  const CPVT_PageBox bounds = text->GetTextBounds();
  EXPECT_NEAR(bounds.right, kLeft + 20, kClose);
  EXPECT_NEAR(bounds.top, kTop, kClose);
  EXPECT_NEAR(bounds.bottom, kTop - 49, kClose);

  // A larger size of the same font counts as a taller font.
  FixedWidthText rich(100);
  rich->EnableRichText(true);
  const CPVT_WordProps small{.font_size = 10, .horz_scale = 100};
  rich.Load(u"ab", nullptr, &small);
  CPVT_WordRecord large = rich.Word(1);
  large.props.font_size = 30;
  ASSERT_TRUE(rich.At({0, 0, 1}).WriteWord(large));
  ExpectBox(rich->LayoutAll(), {.left = 0, .right = 40, .top = 0, .bottom = 30});
  ExpectOrigin(rich.Word(0), 0, 24);
}

TEST(Layout, AlignsEachLineInsideTheIndent) {
  struct Case {
    Alignment alignment;
    float first_line_x, second_line_x;
  };
  const CPVT_WordProps word_props{.font_size = 10, .horz_scale = 100};
  for (const Case& c : {Case{Alignment::kLeft, 10, 10}, Case{Alignment::kCentre, 20, 35},
                        Case{Alignment::kRight, 30, 60}, Case{Alignment{7}, 10, 10}}) {
    FixedWidthText text(100);
    text->EnableRichText(true);
    const CPVT_SecProps sec_props{.line_indent = 10, .alignment = c.alignment};
    text.Load(u"abcdef ghjk", &sec_props, &word_props);
    ExpectOrigin(text.Word(0), c.first_line_x, 8);
    CPVT_LineRecord line;
    ASSERT_TRUE(text.At({0, 1, -1}).ReadLine(line));
    EXPECT_NEAR(line.x, kLeft + c.second_line_x, kClose);
    EXPECT_NEAR(line.y, kTop - 18, kClose);
    EXPECT_NEAR(line.width, 40, kClose);
    EXPECT_EQ(line.end, (CPVT_Position{0, 1, 10}));
  }
}

TEST(Layout, AppliesSpacingScaleAndMaskToTheAdvance) {
  FixedWidthText text(1000);
  text->SetLetterSpacing(2);
  text->SetWidthScale(50);
  EXPECT_NEAR(text.Load(u"aW").right, 6 + 16, kClose);
  text->SetMaskChar(u'i');
  ExpectBox(text.Load(u"W中"), {.left = 0, .right = 3 + 3, .top = 0, .bottom = 10});
  EXPECT_EQ(text.Text(), u"W中");
}

TEST(Layout, RichTextTakesPropertiesFromCharactersAndSections) {
  FixedWidthText text(1000);
  text->EnableRichText(true);
  text->Prepare();
  EXPECT_NEAR(text->LayoutAll().bottom, 18, kClose);

  const CPVT_SecProps sec_props;
  const CPVT_WordProps word_props{.font_size = 20, .word_color = 0xFF, .horz_scale = 100};
  text.Load(u"abcd", &sec_props, &word_props);
  CPVT_WordRecord word = text.Word(1);
  EXPECT_EQ(word.props.word_color, 0xFFu);
  word.props.script_type = Script::kSuperscript;
  EXPECT_TRUE(text.At({0, 0, 1}).WriteWord(word));
  word.props.script_type = Script::kSubscript;
  word.props.word_style = 500;
  EXPECT_TRUE(text.At({0, 0, 2}).WriteWord(word));
  CPVT_SectionRecord section;
  ASSERT_TRUE(text.At({0, 0, -1}).ReadSection(section));
  section.sec_props.line_leading = 4;
  EXPECT_TRUE(text.At({0, 0, -1}).WriteSection(section));

  ExpectBox(text->LayoutAll(), {.left = 0, .right = 20 + 10 + 15 + 20, .top = 0, .bottom = 24});
  ExpectOrigin(text.Word(1), 20, 20 - 8);
  ExpectOrigin(text.Word(2), 30, 20 + 2);
  EXPECT_EQ(text.Word(1).font_size, 10);

  // A script takes half the width, but the whole height.
  ExpectBox(text.Load(u"a", &sec_props, &word.props),
            {.left = 0, .right = 15, .top = 0, .bottom = 20});
}

TEST(Layout, CombCentresEachCharacterInItsCell) {
  for (const auto& [alignment, first_cell] :
       {std::pair{Alignment::kLeft, 0.f}, {Alignment::kCentre, 1.f}, {Alignment::kRight, 2.f}}) {
    FixedWidthText text(100);
    text->SetCellCount(5);
    text->SetHorzAlign(alignment);
    const float left = first_cell * 20;
    ExpectBox(text.Load(u"aib"), {.left = 0, .right = left + 55, .top = 0, .bottom = 10});
    text->LayoutAll();
    ExpectOrigin(text.Word(0), left + 5, 8);
    ExpectOrigin(text.Word(1), left + 28, 8);
    EXPECT_NEAR(text.Word(0).width, 23, kClose);

    text->InsertString(text->LastPosition(), u"iii", 1, nullptr, nullptr);
    EXPECT_EQ(text->CountWords(), 5);

    text->SetCellCount(0);
    EXPECT_NEAR(text->LayoutAll().Width(), 32, kClose);
  }
}

TEST(Layout, AutomaticSizeIsTheLargestStepThatFits) {
  struct Case {
    std::u16string_view content;
    bool multi_line;
    float width, height, size;
  };
  for (const Case& c : {
           Case{u"abcd", false, 100, 500, 25},  // An exact fit counts.
           Case{u"abcd", false, 99, 500, 20},
           Case{u"a", false, 500, 500, 144},
           Case{u"a", true, 500, 500, 35},
           Case{u"ab cd", true, 61, 45, 20},  // Two lines.
           Case{u"a\n\nb", true, 500, 30, 10},
           Case{u"a中", false, 500, 100, 50},  // The taller font decides.
           Case{u"abcd", false, 1, 1, 4},
           Case{u"abcd", false, 0, 100, 0},
       }) {
    FixedWidthText text(c.width, c.height);
    text->EnableMultiLine(c.multi_line);
    text->EnableWordWrap(c.multi_line);
    text->EnableAutoSize(true);
    text.Load(c.content);
    EXPECT_EQ(text->GetTextSize(), c.size) << c.width << " x " << c.height;
  }

  FixedWidthText spaced(100, 500);
  spaced->EnableMultiLine(false);
  spaced->EnableWordWrap(false);
  spaced->EnableAutoSize(true);
  spaced->SetLetterSpacing(5);
  spaced->SetWidthScale(50);
  spaced.Load(u"abcd");
  EXPECT_EQ(spaced->GetTextSize(), 45);
}

TEST(Layout, ARangeIsLaidOutAndWhatFollowsOnlyMoves) {
  FixedWidthText text(1000);
  text.Load(u"ab\nab\nab");
  text->SetTextSize(20);
  ExpectBox(text->LayoutRange({{1, 0, 0}, {1, 0, -1}}),
            {.left = 0, .right = 40, .top = 0, .bottom = 40});
  ExpectOrigin(text.Word(1), 10, 8);
  ExpectOrigin(text.Word(4), 20, 10 + 16);
  ExpectOrigin(text.Word(7), 10, 30 + 8);
}

TEST(Layout, NeedsPrepareButNoProvider) {
  FixedWidthText text(100);
  EXPECT_EQ(text->LayoutAll(), CPVT_Box{});
  EXPECT_EQ(text->FirstPosition(), CPVT_Position{});
  EXPECT_NE(text->SetFontProvider(nullptr), nullptr);
  EXPECT_EQ(text.Load(u"abc"), CPVT_Box{});
  EXPECT_EQ(text.Word(0).font_index, kNoFont);
  text->ClearAll();
  EXPECT_FALSE(text->IsPrepared());
  EXPECT_EQ(text->CountWords(), 0);
}

}  // namespace
}  // namespace text
