#include "plugins/summary/text_box.h"

#include <algorithm>
#include <new>

#include "plugins/summary/content_text.h"
#include "plugins/summary/page_content.h"
#include "plugins/summary/text_output.h"

namespace summary {
namespace {

constexpr float kBoxPadding = 1;

text::UniqueVariableText LayOut(CNW_FontMap& fonts, float font_size, const text::CPVT_Box& plate,
                                std::u16string_view content) {
  text::UniqueVariableText engine(text::CreateVariableText());
  if (!engine) throw std::bad_alloc();
  engine->SetFontProvider(&fonts);
  engine->SetPlate(plate);
  engine->SetTextSize(font_size);
  engine->EnableMultiLine(true);
  engine->EnableWordWrap(true);
  engine->Prepare();
  engine->LoadText(content, static_cast<int32_t>(Charset::kDefault), nullptr, nullptr);
  engine->LayoutAll();
  return engine;
}

// Somewhat more characters than ordinary text fits into the area.
size_t EstimateCapacity(float font_size, float width, float height) {
  constexpr float kCharactersPerSquareEm = 2.75f;
  constexpr float kLeast = 256;
  constexpr float kMost = 1 << 20;
  const float estimate = width * height * kCharactersPerSquareEm / (font_size * font_size);
  return static_cast<size_t>(estimate > kLeast ? std::min(estimate, kMost) : kLeast);
}

// The engine counts a line break as one character, whatever its length in the text.
size_t OffsetOfIndex(std::u16string_view content, int32_t index) {
  size_t offset = 0;
  for (; index > 0; --index) {
    offset += std::max<size_t>(text::LineBreakLength(content.substr(offset)), 1);
  }
  return offset;
}

// The index of the first character on the first line that reaches below `height`. A line that
// ends exactly at the bottom fits.
int32_t FirstIndexBelow(text::IPDF_VariableText& engine, float height, AtLeast at_least) {
  const text::CPVT_Position head = engine.LineStart(engine.HitTest({0, -height}));
  text::IPDF_VariableText_Iterator& iterator = *engine.GetWordIterator();
  iterator.MoveTo(head);
  // A point on the border between two lines may hit either of them.
  text::CPVT_LineRecord line;
  const bool fits = iterator.ReadLine(line) && !text::Exceeds(-height, line.y + line.descent);
  if (!fits && (head > engine.FirstPosition() || at_least == AtLeast::kNothing)) {
    return engine.PositionToIndex(head);
  }
  return iterator.ToNextLine() ? engine.PositionToIndex(iterator.CurrentPosition())
                               : engine.CountWords();
}

}  // namespace

float DrawTextBox(PdfDocument document, PdfDictionary page, const text::CPVT_Box& plate,
                  CNW_FontMap& fonts, std::u16string_view content, const TextBoxStyle& style) {
  const text::UniqueVariableText engine = LayOut(fonts, style.font_size, plate, content);
  const text::CPVT_PageBox bounds = engine->GetTextBounds();
  const float height = bounds.Height() + 2 * kBoxPadding;
  const std::string box = Operands({bounds.left - kBoxPadding, bounds.bottom - kBoxPadding,
                                    bounds.Width() + 2 * kBoxPadding, height});

  std::string operators;
  if (style.fill) operators += "q " + ColorOperands(*style.fill) + " rg " + box + " re f Q ";
  if (style.border) {
    operators += "q 0 w " + ColorOperands(*style.border) + " RG " + box + " re S Q ";
  }
  if (const std::string shown = TextToContentStream(*engine, fonts); !shown.empty()) {
    operators += "BT " + ColorOperands(style.text_color) + " rg " + shown + " ET ";
  }
  AppendPageContent(document, page, operators);
  return height;
}

float MeasureTextHeight(CNW_FontMap& fonts, float font_size, float width,
                        std::u16string_view content) {
  return LayOut(fonts, font_size, {.right = width}, content)->GetTextBounds().Height();
}

size_t CountFittingChars(CNW_FontMap& fonts, float font_size, float width, float height,
                         std::u16string_view content, AtLeast at_least) {
  // What follows a line cannot move its start, so a prefix that overflows the area is enough.
  for (size_t length = EstimateCapacity(font_size, width, height);; length *= 2) {
    const text::UniqueVariableText engine =
        LayOut(fonts, font_size, {.right = width}, content.substr(0, length));
    if (text::Exceeds(engine->GetTextBounds().Height(), height)) {
      return OffsetOfIndex(content, FirstIndexBelow(*engine, height, at_least));
    }
    if (length >= content.size()) return content.size();
  }
}

}  // namespace summary
