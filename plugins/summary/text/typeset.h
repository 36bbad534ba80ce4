#pragma once

#include <cstdint>

#include "plugins/summary/text/section.h"
#include "plugins/summary/text/text_style.h"

namespace text {

// Lays out or measures one section. Each operation returns the section's box with its top at 0.
class CTypeset {
 public:
  CTypeset(const TextStyle& style, float plate_width, CSection& section);

  // Breaks the section into lines, aligns them and places every character.
  CPVT_Box Typeset();
  // Centres one character in each of `cells` equal cells of the section's first line, which must
  // exist already.
  CPVT_Box TypesetComb(int32_t cells);
  // The box that Typeset would need at `font_size`; stores nothing.
  CPVT_Box Measure(float font_size) const;

 private:
  template <class MeasureChar, class AddLine>
  CPVT_Box Split(MeasureChar measure_char, AddLine add_line) const;
  CPVT_Box SplitIntoLines();
  CPVT_Box PlaceLines(const CPVT_Box& size);
  void PlaceCharacters(const CPVT_LineMetrics& line);
  CPVT_Box EmptySize(const Extent& extent) const;
  float AlignmentOffset(float width) const;

  const TextStyle& style_;
  CSection& section_;
  const CPVT_SecProps props_;
  const float plate_width_;
  const float typeset_width_;
};

}  // namespace text
