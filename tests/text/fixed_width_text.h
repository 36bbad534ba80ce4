// An engine whose fonts make every figure easy to work out by hand.
#pragma once

#include <string>
#include <string_view>

#include "plugins/summary/text/variable_text.h"

namespace text {

// At size 10 a character is 10 wide ('W': 30, 'i': 4) and a line 10 high, its baseline 8 from the
// top. Font 1, which CJK characters get, is twice as high.
class FixedWidthFonts final : public IPDF_VariableText_Provider {
 public:
  int32_t GetGlyphAdvance(int32_t, char16_t character, int32_t word_style) override {
    return (character == u'W' ? 3000 : character == u'i' ? 400 : 1000) + word_style;
  }
  int32_t GetFontAscender(int32_t font_index) override { return font_index == 1 ? 1600 : 800; }
  int32_t GetFontDescender(int32_t font_index) override { return font_index == 1 ? -400 : -200; }
  int32_t ChooseFontIndex(char16_t character, int32_t, int32_t) override {
    return character >= 0x3000 ? 1 : 0;
  }
  bool IsWesternChar(char16_t character) override { return character < 0x3000; }
  int32_t DefaultFontIndex() override { return 0; }
};

// Multi-line, wrapping text at size 10 on a plate whose upper left corner is (100, 500).
class FixedWidthText {
 public:
  static constexpr float kLeft = 100;
  static constexpr float kTop = 500;

  explicit FixedWidthText(float width, float height = 100) {
    engine_->SetFontProvider(&fonts_);
    engine_->SetPlate(
        {.left = kLeft, .right = kLeft + width, .top = kTop, .bottom = kTop - height});
    engine_->SetTextSize(10);
    engine_->EnableMultiLine(true);
    engine_->EnableWordWrap(true);
  }

  IPDF_VariableText* operator->() const { return engine_.get(); }

  CPVT_Box Load(std::u16string_view content, const CPVT_SecProps* sec_props = nullptr,
                const CPVT_WordProps* word_props = nullptr) {
    engine_->Prepare();
    engine_->LoadText(content, 1, sec_props, word_props);
    return engine_->LayoutAll();
  }

  IPDF_VariableText_Iterator& At(const CPVT_Position& position) const {
    engine_->GetWordIterator()->MoveTo(position);
    return *engine_->GetWordIterator();
  }

  // The character with that index.
  CPVT_WordRecord Word(int32_t index) const {
    CPVT_WordRecord word;
    At(engine_->IndexToPosition(index + 1)).ReadWord(word);
    return word;
  }

  // The laid-out text, with a line feed between sections and `wrap` between their lines.
  std::u16string Text(std::u16string_view wrap = u"") const {
    std::u16string result;
    IPDF_VariableText_Iterator& iterator = At(engine_->FirstPosition());
    while (iterator.ToNextWord()) {
      CPVT_WordRecord word;
      if (iterator.ReadWord(word)) {
        result += word.character;
      } else {
        result += word.position.line == 0 ? u"\n" : wrap;
      }
    }
    return result;
  }

 private:
  FixedWidthFonts fonts_;
  UniqueVariableText engine_{CreateVariableText()};
};

}  // namespace text
