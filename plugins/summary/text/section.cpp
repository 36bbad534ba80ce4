/*
 * Steps between positions of one paragraph by way of the lines of its last layout, so after an
 * edit the results follow the old lines until the next layout.
 */
#include "plugins/summary/text/section.h"

#include <algorithm>

namespace text {

CPVT_Position CSection::Start() const { return {index, lines.empty() ? -1 : 0, -1}; }

CPVT_Position CSection::End() const {
  return {index, Count(lines) - 1, lines.empty() ? -1 : lines.back().last_word};
}

CPVT_Position CSection::Previous(const CPVT_Position& position) const {
  const CPVT_LineMetrics* line = At(lines, position.line);
  if (!line) return position.line < 0 ? Start() : End();
  // The first character of a line is preceded by the line's head, written as -1; only the step
  // after that reaches the line before.
  if (position.word == line->first_word) return {index, position.line, -1};
  if (position.word > line->first_word) {
    return {index, position.line, std::min(position.word - 1, line->last_word)};
  }
  if (position.line == 0) return position;
  return {index, position.line - 1, lines[position.line - 1].last_word};
}

CPVT_Position CSection::Next(const CPVT_Position& position) const {
  const CPVT_LineMetrics* line = At(lines, position.line);
  if (!line) return position.line < 0 ? Start() : End();
  if (position.word < line->last_word) {
    // From a line head, -1 + 1 is 0, so a line starting at character 5 needs the maximum to reach
    // 5.
    return {index, position.line, std::max(position.word + 1, line->first_word)};
  }
  if (position.line == Count(lines) - 1) return position;
  return {index, position.line + 1, -1};
}

void CSection::ResolveLine(CPVT_Position& position) const {
  const auto line = std::partition_point(
      lines.begin(), lines.end(),
      [&](const CPVT_LineMetrics& candidate) { return candidate.last_word < position.word; });
  // Word -1 in a section with text lands on the first line, which starts at 0, and so changes
  // nothing.
  if (line != lines.end() && line->first_word <= position.word) {
    position.line = static_cast<int32_t>(line - lines.begin());
  }
}

}  // namespace text
