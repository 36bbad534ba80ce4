// Turns laid-out text into page content. `origin` is added to every position, and a `range`
// limits the output to the characters between its ends.
#pragma once

#include <optional>
#include <string>

#include "plugins/summary/font_map.h"
#include "plugins/summary/placement.h"
#include "plugins/summary/text/variable_text.h"

namespace summary {

// The operators for the inside of a BT ... ET pair; empty when there is nothing to write.
std::string TextToContentStream(text::IPDF_VariableText& engine, const CNW_FontMap& fonts,
                                Point origin = {},
                                const std::optional<text::CPVT_PositionRange>& range = {});

// Has the editor add the text, in red, as one text object for each run of one font on one line.
void AddTextObjects(PdfPage page, text::IPDF_VariableText& engine, const CNW_FontMap& fonts,
                    Point origin = {}, const std::optional<text::CPVT_PositionRange>& range = {});

}  // namespace summary
