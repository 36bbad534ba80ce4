// Stacking the sections, and the automatic font size.
#include <algorithm>
#include <array>

#include "plugins/summary/text/engine.h"
#include "plugins/summary/text/typeset.h"

namespace text {
namespace {

constexpr std::array<float, 25> kFontSizeSteps = {4,  6,  8,   9,   10,  12,  14, 18, 20,
                                                  25, 30, 35,  40,  45,  50,  55, 60, 70,
                                                  80, 90, 100, 110, 120, 130, 144};
// In multi-line mode only the first 12 steps are tried, so 35 is the largest automatic size.
constexpr int kMultiLineSteps = 12;

CPVT_Box Union(const CPVT_Box& one, const CPVT_Box& other) {
  return {.left = std::min(one.left, other.left),
          .right = std::max(one.right, other.right),
          .top = std::min(one.top, other.top),
          .bottom = std::max(one.bottom, other.bottom)};
}

}  // namespace

CPVT_Box CPDF_VariableText::LayoutAll() { return LayoutRange({FirstPosition(), LastPosition()}); }

CPVT_Box CPDF_VariableText::LayoutRange(const CPVT_PositionRange& range) {
  CPVT_Box content;
  if (prepared_ && auto_size_) {
    style_.font_size = AutomaticFontSize();
    content = Arrange(0, Count(sections_) - 1);
  } else if (prepared_) {
    content = Arrange(range.begin.section, range.end.section);
  }
  container_.set_content(content);
  return content;
}

// Sections before the range keep their boxes and only add their height; those after it are moved,
// not typeset again. If section 1 of heights 20, 30 and 10 grows to 45, section 2 goes from 50-60
// to 65-75.
CPVT_Box CPDF_VariableText::Arrange(int32_t first_section, int32_t last_section) {
  CPVT_Box content;
  float top = 0;
  for (CSection& section : sections_) {
    CPVT_Box& box = section.info.box;
    if (section.index >= first_section) {
      if (section.index <= last_section) {
        CTypeset typeset(style_, GetPlate().Width(), section);
        box = cell_count_ > 0 ? typeset.TypesetComb(cell_count_) : typeset.Typeset();
      }
      // bottom has to be set first, as the height is taken from the old top.
      box.bottom = top + (box.bottom - box.top);
      box.top = top;
    }
    // The first box replaces the empty one: a union with that would pull the left edge to 0 when
    // the text starts further right.
    content = section.index == 0 ? box : Union(content, box);
    top += box.Height();
  }
  return content;
}

float CPDF_VariableText::AutomaticFontSize() {
  if (!(GetPlate().Width() > 0)) return 0;
  const int steps = multi_line_ ? kMultiLineSteps : static_cast<int>(kFontSizeSteps.size());
  int low = 0;
  int high = steps - 1;
  int mid = steps / 2;
  // Ends with mid on the largest step that fits. If 18 is the largest of the 12 steps to fit, it
  // tries 14, 25, 18 and 20 and ends on 18. If nothing fits, high is -1 and (0 - 1) / 2 truncates
  // to 0, which gives 4.
  while (low <= high) {
    if (IsTooBigAt(kFontSizeSteps[mid])) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
    mid = (low + high) / 2;
  }
  return kFontSizeSteps[mid];
}

bool CPDF_VariableText::IsTooBigAt(float font_size) {
  const CPVT_Box& plate = GetPlate();
  float height = 0;
  for (CSection& section : sections_) {
    const CPVT_Box size = CTypeset(style_, plate.Width(), section).Measure(font_size);
    height += size.Height();
    if (Exceeds(size.Width(), plate.Width()) || Exceeds(height, plate.top - plate.bottom)) {
      return true;
    }
  }
  return false;
}

}  // namespace text
