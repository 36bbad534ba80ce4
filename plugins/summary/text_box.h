// Measuring and drawing wrapped text. The font map's target must be the page that gets the text.
#pragma once

#include <optional>
#include <string_view>

#include "plugins/summary/color.h"
#include "plugins/summary/font_map.h"
#include "plugins/summary/text/geometry.h"

namespace summary {

struct TextBoxStyle {
  float font_size = 0;
  Color text_color = kBlack;
  std::optional<Color> fill;
  std::optional<Color> border;
};

// Writes the text from the plate's upper left corner on; a plate without width never wraps. The
// box lies one point outside the text on every side. Gives the box's height.
float DrawTextBox(PdfDocument document, PdfDictionary page, const text::CPVT_Box& plate,
                  CNW_FontMap& fonts, std::u16string_view content, const TextBoxStyle& style);

float MeasureTextHeight(CNW_FontMap& fonts, float font_size, float width,
                        std::u16string_view content);

enum class AtLeast { kNothing, kOneLine };

// How many code units of the text make up the whole lines that fit, with the line break that ends
// them. The work follows the size of the area, however long the text is.
size_t CountFittingChars(CNW_FontMap& fonts, float font_size, float width, float height,
                         std::u16string_view content, AtLeast at_least);

}  // namespace summary
