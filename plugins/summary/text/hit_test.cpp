// Finding the position that lies under a point.
#include <algorithm>

#include "plugins/summary/text/engine.h"

namespace text {
namespace {

struct Span {
  float top;
  float bottom;
};

// Binary search among `count` stacked spans for the one that holds `y`: -1 above them all and
// `count` below. Rounding can leave a sliver between two spans, which goes to the lower one.
template <class SpanAt>
int32_t FindSpan(int32_t count, float y, SpanAt span_at) {
  // With spans 0-10, 10-20 and 20-30, y = 25 probes span 1, then 2, and returns 2; y = -5 leaves
  // low at 0, which becomes -1; y = 40 pushes low to 3. With no spans the result is 0, which
  // equals count.
  int32_t low = 0;
  for (int32_t high = count - 1, mid = count / 2; low <= high; mid = (low + high) / 2) {
    const Span span = span_at(mid);
    if (Exceeds(span.top, y)) {
      high = mid - 1;
    } else if (Exceeds(y, span.bottom)) {
      low = mid + 1;
    } else {
      return mid;
    }
  }
  return low == 0 && count > 0 ? -1 : low;
}

// The place on a line after the last character whose middle lies left of `x` (text coordinates).
CPVT_Position HitLine(const TextStyle& style, const CSection& section, int32_t line_index,
                      float x) {
  const CPVT_LineMetrics* line = At(section.lines, line_index);
  if (!line) return section.Start();
  x -= section.info.box.left;
  const auto word_at = [&](int32_t index) {
    // The clamp keeps the iterators inside the words even when a line's range reaches past them.
    // last_word is inclusive, hence the + 1 below.
    return section.words.begin() + std::clamp(index, 0, Count(section.words));
  };
  const auto first = word_at(line->first_word);
  // Relies on the words of a line running left to right. With words 10 wide at 0, 10 and 20, x =
  // 16 passes the middles 5 and 15 but not 25, so the place is after word 1. If none is passed,
  // word is -1, the head of this line, not the last word of the line before.
  const auto after = std::partition_point(
      first, word_at(line->last_word + 1),
      [&](const CPVT_WordInfo& word) { return x > word.x + style.AdvanceOf(word) / 2; });
  const auto words_before = static_cast<int32_t>(after - section.words.begin());
  return {section.index, line_index, after == first ? -1 : words_before - 1};
}

CPVT_Position HitSection(const TextStyle& style, const CSection& section, CPVT_PointF point) {
  const float leading = style.PropsOf(section).line_leading;
  const int32_t hit =
      FindSpan(Count(section.lines), point.y - section.info.box.top, [&](int32_t index) {
        const CPVT_LineMetrics& line = section.lines[index];
        // The leading counts as part of the line below it: y 20, ascent 15, descent -5 and leading
        // 2 give the span 3 to 25.
        return Span{line.y - line.ascent - leading, line.y - line.descent};
      });
  // Above the first line hit is -1, for which HitLine finds no line and gives the section's start.
  return hit < Count(section.lines) ? HitLine(style, section, hit, point.x) : section.End();
}

}  // namespace

CPVT_Position CPDF_VariableText::HitTest(const CPVT_PointF& point) const {
  const CPVT_PointF in_text = container_.ToText(point);
  const int32_t hit = FindSpan(Count(sections_), in_text.y, [&](int32_t index) {
    const CPVT_Box& box = sections_[index].info.box;
    return Span{box.top, box.bottom};
  });
  if (const CSection* section = At(sections_, hit)) return HitSection(style_, *section, in_text);
  return hit < 0 ? FirstPosition() : LastPosition();
}

// Only the x of the point is used, so a caller can hold one column across lines of different
// length. From a section's first line it goes to the last line of the section before; with none
// before, the position comes back unchanged.
CPVT_Position CPDF_VariableText::PositionAbove(const CPVT_Position& position,
                                               const CPVT_PointF& point) const {
  const CSection* section = At(sections_, position.section);
  if (!section) return position;
  const float x = container_.ToText(point).x;
  if (position.line > 0) return HitLine(style_, *section, position.line - 1, x);
  const CSection* previous = At(sections_, position.section - 1);
  return previous ? HitLine(style_, *previous, Count(previous->lines) - 1, x) : position;
}

CPVT_Position CPDF_VariableText::PositionBelow(const CPVT_Position& position,
                                               const CPVT_PointF& point) const {
  const CSection* section = At(sections_, position.section);
  if (!section) return position;
  const float x = container_.ToText(point).x;
  if (position.line < Count(section->lines) - 1) {
    return HitLine(style_, *section, position.line + 1, x);
  }
  const CSection* next = At(sections_, position.section + 1);
  return next ? HitLine(style_, *next, 0, x) : position;
}

}  // namespace text
