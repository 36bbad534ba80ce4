#include <gtest/gtest.h>

#include <random>

#include "tests/text/fixed_width_text.h"

namespace text {
namespace {

constexpr float kLeft = FixedWidthText::kLeft;
constexpr float kTop = FixedWidthText::kTop;

TEST(Editing, LoadTextNormalisesBreaksAndHonoursLimits) {
  struct Case {
    std::u16string_view content;
    bool multi_line;
    int32_t max_chars;
    std::u16string_view stored;
  };
  for (const Case& c : {
           Case{u"a\r\nb\n\rc\r\rd\te\n", true, 0, u"a\nb\nc\n\nd e\n"},
           Case{u"ab\r\ncd", false, 0, u"abcd"},
           Case{u"abcdef", true, 3, u"abc"},
           Case{u"a\r\nbcd", true, 3, u"a\nb"},
           Case{u"a\nbcd", false, 3, u"ab"},
       }) {
    FixedWidthText text(1000);
    text->EnableMultiLine(c.multi_line);
    text->SetMaxChars(c.max_chars);
    text->Prepare();
    text->LoadText(u"never\nlaid out", 1, nullptr, nullptr);
    text.Load(c.content);
    EXPECT_EQ(text.Text(), c.stored);
  }
}

TEST(Editing, InsertStringStopsAtALimitOrABreakInASingleLine) {
  FixedWidthText text(1000);
  text->EnableMultiLine(false);
  text->SetMaxChars(5);
  text.Load(u"z");
  CPVT_Position position = text->InsertString({0, 0, -1}, u"a\tb\nc", 1, nullptr, nullptr);
  EXPECT_EQ(position, (CPVT_Position{0, 0, 2}));
  position = text->InsertString(position, u"defg", 1, nullptr, nullptr);
  EXPECT_EQ(position, (CPVT_Position{0, 0, 3}));
  text->LayoutAll();
  EXPECT_EQ(text.Text(), u"a bdz");
}

TEST(Editing, AWholeStringGoesInAtAPositionJustPastTheEnd) {
  for (const CPVT_Position& at : {CPVT_Position{0, 0, 2}, CPVT_Position{1, 0, -1}}) {
    FixedWidthText text(1000);
    text.Load(u"ab");
    const std::u16string added = at.section == 0 ? u"cd" : u"\ncd";
    text->InsertString(at, added, 1, nullptr, nullptr);
    text->LayoutAll();
    EXPECT_EQ(text.Text(), u"ab" + added);
  }
}

TEST(Editing, TypingAtACaretNeedsNoLayoutBetweenTheKeys) {
  std::mt19937 random(5);
  for (int32_t start = 0; start <= 16; ++start) {
    std::u16string model = u"ab cd ef\n\ngh jk ";
    FixedWidthText text(45);
    text.Load(model);
    int32_t index = start;
    CPVT_Position caret = text->IndexToPosition(index);
    for (int key = 0; key < 40; ++key) {
      if (const uint32_t choice = random() % 8; choice < 3) {
        const std::u16string_view typed = choice == 0 ? u"\n" : u"xy";
        caret = text->InsertString(caret, typed, 1, nullptr, nullptr);
        model.insert(index, typed);
        index += static_cast<int32_t>(typed.size());
      } else if (choice < 7) {
        caret = text->DeleteBackward(caret);
        if (index > 0) model.erase(--index, 1);
      } else {
        caret = text->DeleteForward(caret);
        model.erase(index, 1);
      }
      ASSERT_EQ(text->PositionToIndex(caret), index) << "key " << key << " from " << start;
    }
    text->LayoutAll();
    EXPECT_EQ(text.Text(), model);
  }
}

TEST(Positions, HitTestingAndVerticalMovesFindTheNearestPlace) {
  FixedWidthText text(45);
  text->SetHorzAlign(Alignment::kRight);
  text.Load(u"ab cd\nx");  // Lines "ab " from x = 15, "cd" from 25 and "x" from 35.
  const auto hit = [&](float x, float depth) { return text->HitTest({kLeft + x, kTop - depth}); };
  EXPECT_EQ(hit(30, -5), text->FirstPosition());
  EXPECT_EQ(hit(0, 35), text->LastPosition());
  EXPECT_EQ(hit(29, 15), (CPVT_Position{0, 1, -1}));
  EXPECT_EQ(hit(31, 15), (CPVT_Position{0, 1, 3}));
  EXPECT_EQ(hit(500, 5), (CPVT_Position{0, 0, 2}));

  const CPVT_PointF point{kLeft + 36, 0};
  EXPECT_EQ(text->PositionAbove({1, 0, -1}, point), (CPVT_Position{0, 1, 3}));
  EXPECT_EQ(text->PositionAbove({0, 1, 3}, point), (CPVT_Position{0, 0, 1}));
  EXPECT_EQ(text->PositionAbove({0, 0, 1}, point), (CPVT_Position{0, 0, 1}));
  EXPECT_EQ(text->PositionBelow({0, 0, 1}, point), (CPVT_Position{0, 1, 3}));
  EXPECT_EQ(text->PositionBelow({0, 1, 3}, point), (CPVT_Position{1, 0, -1}));
  EXPECT_EQ(text->PositionBelow({1, 0, 0}, point), (CPVT_Position{1, 0, 0}));

  // The leading above a line belongs to it.
  text->SetLineGap(4);
  text->LayoutAll();
  EXPECT_EQ(hit(24, 1), (CPVT_Position{0, 0, 0}));
}

TEST(Positions, TheIteratorStepsByLineAndSection) {
  FixedWidthText text(45);
  text.Load(u"ab cd\n\nx");
  IPDF_VariableText_Iterator& iterator = *text->GetWordIterator();
  CPVT_WordRecord word;
  EXPECT_FALSE(iterator.ReadWord(word));
  EXPECT_FALSE(iterator.ToNextLine());

  const auto walk = [&](bool (IPDF_VariableText_Iterator::*step)()) {
    std::vector<CPVT_Position> visited;
    while ((iterator.*step)()) visited.push_back(iterator.CurrentPosition());
    return visited;
  };
  using Walk = std::vector<CPVT_Position>;
  iterator.MoveToIndex(1);
  EXPECT_EQ(walk(&IPDF_VariableText_Iterator::ToNextLine),
            (Walk{{0, 1, -1}, {1, 0, -1}, {2, 0, -1}}));
  EXPECT_EQ(walk(&IPDF_VariableText_Iterator::ToPrevLine),
            (Walk{{1, 0, -1}, {0, 1, -1}, {0, 0, -1}}));
  EXPECT_EQ(walk(&IPDF_VariableText_Iterator::ToNextSection), (Walk{{1, 0, -1}, {2, 0, -1}}));
  EXPECT_EQ(walk(&IPDF_VariableText_Iterator::ToPrevSection), (Walk{{1, 0, -1}, {0, 0, -1}}));
  EXPECT_EQ(text->SectionEnd({0, 0, 0}), (CPVT_Position{0, 1, 4}));
}

// Edits the engine and a plain string alike.
class RandomEditor {
 public:
  explicit RandomEditor(unsigned seed) : random_(seed) {
    text_->SetHorzAlign(static_cast<Alignment>(seed % 3));
    text_.Load(u"");
  }

  void EditOnce() {
    const int32_t index = Below(size() + 1);
    const CPVT_Position at = SomePositionOf(index);
    int32_t expected_index = index;
    CPVT_Position result;
    switch (Below(6)) {
      case 0:
        result = text_->DeleteForward(at);
        model_.erase(index, 1);
        break;
      case 1:
        result = text_->DeleteBackward(at);
        if (index > 0) model_.erase(--expected_index, 1);
        break;
      case 2: {
        const int32_t end = std::min(index + Below(20), size());
        result = text_->DeleteRange({SomePositionOf(end), at});
        model_.erase(index, end - index);
        break;
      }
      default: {
        const std::u16string inserted = RandomText();
        result = text_->InsertString(at, inserted, 1, nullptr, nullptr);
        model_.insert(index, inserted);
        expected_index += static_cast<int32_t>(inserted.size());
      }
    }
    // The head of a wrapped line has its meaning from the old layout.
    result = text_->NormalizeLineHead(result, true);
    text_->LayoutAll();
    ASSERT_EQ(text_.Text(), model_);
    ASSERT_EQ(text_->CountWords(), size());
    ASSERT_EQ(text_->PositionToIndex(result), expected_index);
  }

  void CheckEveryPositionMapsToAPointAndBack() {
    IPDF_VariableText_Iterator& iterator = text_.At(text_->LastPosition());
    do {
      const CPVT_Position position = iterator.CurrentPosition();
      CPVT_LineRecord line;
      ASSERT_TRUE(iterator.ReadLine(line));
      CPVT_WordRecord word;
      const float x = iterator.ReadWord(word) ? word.x + word.width : line.x;
      ASSERT_EQ(text_->HitTest({x, line.y}), position);
      ASSERT_EQ(text_->IndexToPosition(text_->PositionToIndex(position)),
                text_->NormalizeLineHead(position, true));
    } while (iterator.ToPrevWord());
  }

  // Nonsense positions, and edits without a layout between them, must stay inside the text.
  void Abuse() {
    const auto position = [&] { return CPVT_Position{Below(6) - 2, Below(6) - 2, Below(30) - 3}; };
    for (int step = 0; step < 200; ++step) {
      text_->InsertString(position(), RandomText(), 1, nullptr, nullptr);
      text_->DeleteForward(position());
      text_->DeleteBackward(position());
      text_->PositionAbove(position(), {kLeft + 30, 0});
      text_->PositionBelow(position(), {kLeft + 30, 0});
      text_->HitTest({kLeft + 30, kTop - static_cast<float>(Below(60))});
      ASSERT_LE(text_->PositionToIndex(position()), text_->CountWords());
      if (step % 3 == 0) text_->DeleteRange({position(), position()});
      if (step % 7 == 0) text_->LayoutRange({position(), position()});
      text_.Text();
    }
  }

 private:
  int32_t size() const { return static_cast<int32_t>(model_.size()); }
  int32_t Below(int32_t limit) { return static_cast<int32_t>(random_() % limit); }

  std::u16string RandomText() {
    constexpr std::u16string_view kAlphabet = u"abcdiW  (.中\n";
    std::u16string result(Below(12), u' ');
    for (char16_t& character : result) character = kAlphabet[random_() % kAlphabet.size()];
    return result;
  }

  // The end of a wrapped line is also the head of the next.
  CPVT_Position SomePositionOf(int32_t index) {
    const CPVT_Position position = text_->IndexToPosition(index);
    const CPVT_Position next = text_->NextPosition(position);
    return next.line > 0 && next.word < 0 && Below(2) ? next : position;
  }

  std::mt19937 random_;
  FixedWidthText text_{65};
  std::u16string model_;
};

TEST(Editing, RandomEditsAgreeWithAPlainString) {
  for (unsigned seed = 0; seed < 30; ++seed) {
    SCOPED_TRACE(seed);
    RandomEditor editor(seed);
    for (int step = 0; step < 150; ++step) {
      ASSERT_NO_FATAL_FAILURE(editor.EditOnce());
      if (step % 10 == 0) editor.CheckEveryPositionMapsToAPointAndBack();
    }
    editor.Abuse();
  }
}

}  // namespace
}  // namespace text
