// How the engine stores a paragraph, and the position arithmetic inside one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plugins/summary/text/geometry.h"
#include "plugins/summary/text/records.h"

namespace text {

// One stored character. `x` and `y` are its origin relative to the section's box; while its section
// is laid out, `x` holds its advance.
struct CPVT_WordInfo {
  char16_t character = 0;
  int32_t charset = 0;
  float x = 0;
  float y = 0;
  float tail = 0;  // Extra advance up to the next cell of a comb.
  int32_t font_index = kNoFont;
  std::unique_ptr<CPVT_WordProps> props = nullptr;  // Rich text only.
};

// One laid-out line. `x` and the baseline `y` are relative to the section's box.
struct CPVT_LineMetrics {
  int32_t first_word = -1;
  int32_t last_word = -1;
  float x = 0;
  float y = 0;
  float width = 0;
  float ascent = 0;
  float descent = 0;
};
using CLines = std::vector<CPVT_LineMetrics>;

struct CPVT_SectionInfo {
  CPVT_Box box;
  std::optional<CPVT_SecProps> sec_props;
  std::optional<CPVT_WordProps> word_props;  // Gives an empty section its height.
};

// The element at `index`, or null when there is none.
template <class Element>
Element* At(std::vector<Element>& elements, int32_t index) {
  return static_cast<size_t>(index) < elements.size() ? &elements[index] : nullptr;
}
template <class Element>
const Element* At(const std::vector<Element>& elements, int32_t index) {
  return static_cast<size_t>(index) < elements.size() ? &elements[index] : nullptr;
}

template <class Element>
int32_t Count(const std::vector<Element>& elements) {
  return static_cast<int32_t>(elements.size());
}

// A paragraph. `lines` are those of the last layout: a new section has none, and after an edit
// they may name characters that are gone.
struct CSection {
  CPVT_Position Start() const;
  CPVT_Position End() const;
  CPVT_Position Previous(const CPVT_Position& position) const;
  CPVT_Position Next(const CPVT_Position& position) const;
  // Leaves the line alone when no line holds the position's character.
  void ResolveLine(CPVT_Position& position) const;

  int32_t index = 0;
  CPVT_SectionInfo info;
  CLines lines;
  std::vector<CPVT_WordInfo> words;
};

}  // namespace text
