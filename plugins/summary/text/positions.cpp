// Stepping between positions, and their character indexes.
#include <algorithm>

#include "plugins/summary/text/engine.h"

namespace text {

CPVT_Position CPDF_VariableText::FirstPosition() const {
  return prepared_ ? CPVT_Position{0, 0, -1} : CPVT_Position{};
}

CPVT_Position CPDF_VariableText::LastPosition() const {
  return sections_.empty() ? CPVT_Position{} : sections_.back().End();
}

// Steps inside the section while the position lies after the section's start. At the start it
// crosses to the end of the section before, and in the first section it stays at the first
// position. A section below 0 gives the first position, one past the end the last.
CPVT_Position CPDF_VariableText::PrevPosition(const CPVT_Position& position) const {
  const CSection* section = At(sections_, position.section);
  if (!section) return position.section < 0 ? FirstPosition() : LastPosition();
  if (position > section->Start()) return section->Previous(position);
  const CSection* previous = At(sections_, position.section - 1);
  return previous ? previous->End() : FirstPosition();
}

CPVT_Position CPDF_VariableText::NextPosition(const CPVT_Position& position) const {
  const CSection* section = At(sections_, position.section);
  if (!section) return position.section < 0 ? FirstPosition() : LastPosition();
  if (position < section->End()) return section->Next(position);
  const CSection* next = At(sections_, position.section + 1);
  return next ? next->Start() : LastPosition();
}

CPVT_Position CPDF_VariableText::LineStart(const CPVT_Position& position) const {
  return {position.section, position.line, -1};
}

CPVT_Position CPDF_VariableText::LineEnd(const CPVT_Position& position) const {
  const CSection* section = At(sections_, position.section);
  const CPVT_LineMetrics* line = section ? At(section->lines, position.line) : nullptr;
  return line ? CPVT_Position{position.section, position.line, line->last_word} : position;
}

CPVT_Position CPDF_VariableText::SectionStart(const CPVT_Position& position) const {
  return {position.section, 0, -1};
}

CPVT_Position CPDF_VariableText::SectionEnd(const CPVT_Position& position) const {
  const CSection* section = At(sections_, position.section);
  return section ? section->End() : position;
}

void CPDF_VariableText::ResolveLine(CPVT_Position& position) const {
  if (position.section < 0) position = FirstPosition();
  if (position.section >= Count(sections_)) position = LastPosition();
  // A line is looked up by its characters, and a line head names none, so the head of a wrapped
  // line first becomes the end of the line before it.
  position = NormalizeLineHead(position, true);
  if (const CSection* section = At(sections_, position.section)) section->ResolveLine(position);
}

CPVT_Position CPDF_VariableText::NormalizeLineHead(const CPVT_Position& position,
                                                   bool toward_previous) const {
  if (position.word >= 0 || position.line <= 0) return position;
  return toward_previous ? PrevPosition(position) : NextPosition(position);
}

int32_t CPDF_VariableText::PositionToIndex(const CPVT_Position& position) const {
  CPVT_Position resolved = position;
  ResolveLine(resolved);
  if (resolved.section < 0) return 0;
  int32_t index = OffsetOf(resolved).words_before;
  // Each earlier section counts its characters plus one for its break: with sections "ab" and
  // "cde", the place after "c" is 1 + (2 + 1) = 4.
  for (int32_t before = 0; before < resolved.section; ++before) {
    index += Count(sections_[before].words) + 1;
  }
  return index;
}

CPVT_Position CPDF_VariableText::IndexToPosition(int32_t index) const {
  if (index < 0) return FirstPosition();
  for (const CSection& section : sections_) {
    // Undoes PositionToIndex: in "ab", "cde", index 2 is the end of the first section, 3 becomes
    // 0, the head of the second, and 4 becomes 1, the place after "c".
    if (index == Count(section.words)) return section.End();
    if (index < Count(section.words)) return PositionOf({section.index, index});
    index -= Count(section.words) + 1;
  }
  return LastPosition();
}

// With lines holding characters 0-4 and 5-8, the head of the second line normalizes to word 4 and
// so has 5 characters before it, not 0. The clamp covers a word that an edit has removed, giving
// at most the section's length.
CPDF_VariableText::Offset CPDF_VariableText::OffsetOf(const CPVT_Position& position) const {
  if (position.section < 0) return {0, 0};
  if (position.section >= Count(sections_)) {
    return {sections_.back().index, Count(sections_.back().words)};
  }
  const int32_t last_word = Count(sections_[position.section].words) - 1;
  return {position.section, std::clamp(NormalizeLineHead(position, true).word, -1, last_word) + 1};
}

CPVT_Position CPDF_VariableText::PositionOf(Offset offset) const {
  CPVT_Position position{offset.section, 0, offset.words_before - 1};
  sections_[offset.section].ResolveLine(position);
  return position;
}

}  // namespace text
