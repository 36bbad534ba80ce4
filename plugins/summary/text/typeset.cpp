/*
 * Breaks a section's characters into lines and gives the characters their origins. Typeset stores
 * the advances, SplitIntoLines groups them into lines and PlaceLines sets the coordinates, in that
 * order, because a character's x turns from advance into origin on the way. Measure shares the
 * breaking in Split but brings its own metrics and drops the lines. TypesetComb breaks no lines
 * and uses equal cells instead.
 */
#include "plugins/summary/text/typeset.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "plugins/summary/text/allocation.h"
#include "plugins/summary/text/line_break.h"

namespace text {
namespace {

struct CharMetrics {
  float advance;
  Extent extent;
};

// The extents of fonts at sizes. Characters in a row mostly share both, so the last one is kept.
// Sizes are told apart by their bits, which keeps 0 and -0 apart as the arithmetic does.
class ExtentCache {
 public:
  explicit ExtentCache(const TextStyle& style) : style_(style) {}

  Extent Of(int32_t font_index, float size) {
    const auto size_bits = std::bit_cast<uint32_t>(size);
    // known_ is needed for the first call: a request for kNoFont at size 0 would match the initial
    // fields and return an extent that was never looked up.
    if (!known_ || font_index != font_index_ || size_bits != size_bits_) {
      extent_ = style_.FontExtent(font_index, size);
      font_index_ = font_index;
      size_bits_ = size_bits;
      known_ = true;
    }
    return extent_;
  }

 private:
  const TextStyle& style_;
  bool known_ = false;
  int32_t font_index_ = kNoFont;
  uint32_t size_bits_ = 0;
  Extent extent_;
};

// The characters from a line's head up to, not including, `end`.
struct LineSoFar {
  int32_t end = 0;
  float width = 0;
  Extent extent;
};

// Takes the characters of the line that starts at `head`: up to the last break opportunity that
// fits into `max_width`, failing that as many as fit, and never fewer than one.
template <class MeasureChar>
LineSoFar FillLine(const std::vector<CPVT_WordInfo>& words, int32_t head,
                   std::optional<float> max_width, BreakFinder& breaks, MeasureChar measure_char) {
  LineSoFar line{.end = head, .width = 0, .extent = {}};
  std::optional<LineSoFar> at_last_break;
  for (; line.end < Count(words); ++line.end) {
    const CPVT_WordInfo& word = words[line.end];
    const CharMetrics metrics = measure_char(word);
    line.extent.Include(metrics.extent);
    const char16_t previous = words[std::max(line.end - 1, 0)].character;
    // The break finder keeps state, so it is asked even at the line's head, where the answer is
    // not used. The snapshot comes before the width test so that a break right before the
    // overflowing character still counts.
    if (breaks.MayBreakBefore(previous, word.character) && line.end > head) at_last_break = line;
    if (max_width && line.width + metrics.advance > *max_width) {
      if (line.end > head) return at_last_break.value_or(line);
      // A single character wider than the limit still makes a line; otherwise the loop in Split
      // would not advance.
      return {.end = head + 1, .width = metrics.advance, .extent = line.extent};
    }
    line.width += metrics.advance;
  }
  return line;
}

}  // namespace

// An indent wider than the plate gives a typeset width of 0, which Split treats as no limit.
CTypeset::CTypeset(const TextStyle& style, float plate_width, CSection& section)
    : style_(style),
      section_(section),
      props_(style.PropsOf(section)),
      plate_width_(plate_width),
      typeset_width_(std::max(plate_width - props_.line_indent, 0.0f)) {}

template <class MeasureChar, class AddLine>
CPVT_Box CTypeset::Split(MeasureChar measure_char, AddLine add_line) const {
  std::optional<float> max_width;
  if (style_.word_wrap && typeset_width_ > 0) max_width = typeset_width_;
  BreakFinder breaks;
  CPVT_Box size;
  for (int32_t head = 0; head < Count(section_.words);) {
    const LineSoFar line = FillLine(section_.words, head, max_width, breaks, measure_char);
    add_line({.first_word = head,
              .last_word = line.end - 1,
              .width = line.width,
              .ascent = line.extent.ascent,
              .descent = line.extent.descent});
    size.right = std::max(size.right, line.width);
    size.bottom += props_.line_leading + line.extent.ascent - line.extent.descent;
    head = line.end;
  }
  return size;
}

// Each advance is worked out once and kept in the character's `x`, which breaking the lines reads
// and placing the characters then replaces by their origins.
CPVT_Box CTypeset::Typeset() {
  for (CPVT_WordInfo& word : section_.words) {
    // AdvanceOf adds the tail, so one left by a comb layout has to go first.
    word.tail = 0;
    word.x = style_.AdvanceOf(word);
  }
  return PlaceLines(SplitIntoLines());
}

CPVT_Box CTypeset::Measure(float font_size) const {
  if (section_.words.empty()) {
    return EmptySize(style_.FontExtent(style_.DefaultFontIndex(), font_size));
  }
  ExtentCache extents(style_);
  return Split(
      [&](const CPVT_WordInfo& word) {
        return CharMetrics{style_.AdvanceAtSize(word, font_size),
                           extents.Of(style_.FontIndexOf(word), font_size)};
      },
      [](const CPVT_LineMetrics&) {});
}

CPVT_Box CTypeset::SplitIntoLines() {
  section_.lines.clear();
  const auto add_line = [&](const CPVT_LineMetrics& line) {
    TryToGrow([&] { section_.lines.push_back(line); });
  };
  if (section_.words.empty()) {
    const Extent extent = style_.EmptyLineExtentOf(section_);
    add_line({.ascent = extent.ascent, .descent = extent.descent});
    return EmptySize(extent);
  }
  ExtentCache extents(style_);
  return Split(
      [&](const CPVT_WordInfo& word) {
        // The line's height comes from the actual size, so a superscript or subscript shown at
        // half size does not lower it.
        return CharMetrics{word.x, extents.Of(style_.FontIndexOf(word), style_.ActualSizeOf(word))};
      },
      add_line);
}

CPVT_Box CTypeset::EmptySize(const Extent& extent) const {
  return {.bottom = props_.line_leading + extent.ascent - extent.descent};
}

// For a typeset width of 80, a line of 50 starts at 15 when centred and at 30 when right-aligned.
// A line wider than the typeset width gets a negative offset.
float CTypeset::AlignmentOffset(float width) const {
  switch (props_.alignment) {
    case Alignment::kCentre:
      return (typeset_width_ - width) / 2;
    case Alignment::kRight:
      return typeset_width_ - width;
    default:
      return 0;
  }
}

CPVT_Box CTypeset::PlaceLines(const CPVT_Box& size) {
  const float left = AlignmentOffset(size.Width());
  float y = 0;
  for (CPVT_LineMetrics& line : section_.lines) {
    y += props_.line_leading;
    y += line.ascent;
    // Line origins are relative to the box, so the box's own offset is taken off: right-aligned in
    // 80 with a widest line of 60, the box starts at 20 and a line of 40 at 40 - 20 = 20 inside
    // it.
    line.x = props_.line_indent + AlignmentOffset(line.width) - left;
    line.y = y;
    // The line of an empty section has the word range -1 to -1, which would index before the first
    // character.
    if (!section_.words.empty()) PlaceCharacters(line);
    y -= line.descent;
  }
  return {.left = left, .right = left + size.Width(), .top = 0, .bottom = size.Height()};
}

void CTypeset::PlaceCharacters(const CPVT_LineMetrics& line) {
  float x = line.x;
  for (int32_t index = line.first_word; index <= line.last_word; ++index) {
    CPVT_WordInfo& word = section_.words[index];
    const Script script = word.props ? word.props->script_type : Script::kNormal;
    const float advance = word.x;
    word.x = x;
    word.y = line.y;
    // y grows downwards: on baseline 11, a superscript with ascent 4.5 moves up to 6.5 and a
    // subscript with descent -1.5 down to 12.5.
    if (script == Script::kSuperscript) word.y -= style_.DisplayedExtentOf(word).ascent;
    if (script == Script::kSubscript) word.y -= style_.DisplayedExtentOf(word).descent;
    x += advance;
  }
}

CPVT_Box CTypeset::TypesetComb(int32_t cells) {
  if (section_.lines.empty()) return {};
  section_.lines.resize(1);
  CPVT_LineMetrics& line = section_.lines.front();
  std::vector<CPVT_WordInfo>& words = section_.words;
  for (CPVT_WordInfo& word : words) word.tail = 0;

  const float cell_width = plate_width_ / static_cast<float>(cells);
  int32_t first_cell = 0;
  // The x set here remains only when the section is empty; with text, the first character's origin
  // replaces it below.
  if (props_.alignment == Alignment::kLeft) {
    line.x = cell_width / 2;
  } else if (props_.alignment == Alignment::kCentre || props_.alignment == Alignment::kRight) {
    const int32_t free_cells = cells - Count(words);
    first_cell = props_.alignment == Alignment::kCentre ? free_cells / 2 : free_cells;
    line.x = static_cast<float>(first_cell) * cell_width - cell_width / 2;
  }

  Extent extent = style_.FontExtent(style_.DefaultFontIndex(), style_.font_size);
  line.y = props_.line_leading + extent.ascent;
  float right = 0;
  // Each advance is worked out as the next character's, and kept for its own turn.
  float next_width = words.empty() ? 0 : style_.AdvanceOf(words.front());
  for (int32_t index = 0; index < std::min(Count(words), cells); ++index) {
    CPVT_WordInfo& word = words[index];
    const float width = next_width;
    word.x = cell_width * (static_cast<float>(first_cell + index) + 0.5f) - width / 2;
    word.y = line.y;
    if (const CPVT_WordInfo* next = At(words, index + 1)) {
      next_width = style_.AdvanceOf(*next);
      // The tail fills the gap to the next character's origin: in cells of 10, a character at 32
      // with width 6 before one of width 4 gets 10 - 5 = 5, and 32 + 6 + 5 = 43 is where the next
      // one starts. Characters too wide for a gap get 0.
      word.tail = std::max(cell_width - (width + next_width) / 2, 0.0f);
    }
    if (index == 0) line.x = word.x;
    right = word.x + width;
    extent.Include(style_.DisplayedExtentOf(word));
  }

  line.first_word = 0;
  line.last_word = Count(words) - 1;
  line.width = right - line.x;
  line.ascent = extent.ascent;
  line.descent = extent.descent;
  return {.left = 0, .right = right, .top = 0, .bottom = line.y - extent.descent};
}

}  // namespace text
