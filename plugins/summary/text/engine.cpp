// The engine's life and its list of sections.
#include "plugins/summary/text/engine.h"

#include <algorithm>
#include <new>

#include "plugins/summary/text/allocation.h"

namespace text {
namespace {

constexpr float kDefaultRichTextSize = 18;

}  // namespace

IPDF_VariableText* CreateVariableText() { return new (std::nothrow) CPDF_VariableText; }

void DestroyVariableText(IPDF_VariableText* engine) {
  delete static_cast<CPDF_VariableText*>(engine);
}

// Builds the smallest text the other operations can work on: one section with one line. A second
// call returns at once, and a failed insertion leaves prepared_ false, so the call can be
// repeated.
void CPDF_VariableText::Prepare() {
  if (prepared_) return;
  const CPVT_SecProps sec_props;
  // NewSectionInfo keeps these props only in rich text mode. The line below is measured at
  // style_.font_size, not at this 18.
  const CPVT_WordProps word_props{.font_index = style_.DefaultFontIndex(),
                                  .font_size = kDefaultRichTextSize,
                                  .horz_scale = kFullWidthScale};
  if (!InsertSection(0, NewSectionInfo(&sec_props, &word_props))) return;
  const Extent extent = style_.FontExtent(word_props.font_index, style_.font_size);
  TryToGrow([&] {
    sections_.front().lines.push_back({.ascent = extent.ascent, .descent = extent.descent});
  });
  prepared_ = true;
}

void CPDF_VariableText::ClearAll() {
  sections_.clear();
  prepared_ = false;
}

// A break between two sections counts as one word: sections of 5, 0 and 2 words give 2 + 7 = 9.
// The max keeps an empty list at 0 instead of -1.
int32_t CPDF_VariableText::CountWords() const {
  int32_t count = std::max(Count(sections_) - 1, 0);
  for (const CSection& section : sections_) count += Count(section.words);
  return count;
}

CPVT_SectionInfo CPDF_VariableText::NewSectionInfo(const CPVT_SecProps* sec_props,
                                                   const CPVT_WordProps* word_props) const {
  CPVT_SectionInfo info;
  if (style_.rich_text && sec_props) info.sec_props = *sec_props;
  if (style_.rich_text && word_props) info.word_props = *word_props;
  return info;
}

bool CPDF_VariableText::InsertSection(int32_t index, const CPVT_SectionInfo& info) {
  index = std::clamp(index, 0, Count(sections_));
  if (!TryToGrow([&] { sections_.emplace(sections_.begin() + index)->info = info; })) return false;
  RenumberSections(index);
  return true;
}

// The section at end stays: removing 1 to 3 from five sections turns the old 3 and 4 into 1 and 2.
void CPDF_VariableText::RemoveSections(int32_t first, int32_t end) {
  sections_.erase(sections_.begin() + first, sections_.begin() + end);
  RenumberSections(first);
}

void CPDF_VariableText::RenumberSections(int32_t first) {
  for (int32_t index = first; index < Count(sections_); ++index) sections_[index].index = index;
}

}  // namespace text
