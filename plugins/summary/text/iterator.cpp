/*
 * Walks a cursor over the engine's sections, lines and words and copies what lies there to and
 * from plain records. A move with nowhere to go returns false and leaves the cursor in place, so
 * moves can drive a loop. Reads report page coordinates; writes change props only and lay nothing
 * out again. When the cursor names a section that does not exist, as after ClearAll, reads and
 * writes return false.
 */
#include "plugins/summary/text/iterator.h"

#include "plugins/summary/text/engine.h"

namespace text {

bool CPDF_VariableText_Iterator::ToNextWord() {
  if (current_ == engine_.LastPosition()) return false;
  current_ = engine_.NextPosition(current_);
  return true;
}

bool CPDF_VariableText_Iterator::ToPrevWord() {
  if (current_ == engine_.FirstPosition()) return false;
  current_ = engine_.PrevPosition(current_);
  return true;
}

bool CPDF_VariableText_Iterator::ToNextLine() {
  const CSection* section = CurrentSection();
  if (!section) return false;
  if (current_.line >= Count(section->lines) - 1) return ToNextSection();
  // Word -1 is the head of the line, before its first word, so ReadWord returns false until the
  // cursor moves on.
  current_ = {current_.section, current_.line + 1, -1};
  return true;
}

bool CPDF_VariableText_Iterator::ToPrevLine() {
  if (!CurrentSection()) return false;
  if (current_.line > 0) {
    current_ = {current_.section, current_.line - 1, -1};
    return true;
  }
  if (!ToPrevSection()) return false;
  current_.line = Count(CurrentSection()->lines) - 1;
  return true;
}

bool CPDF_VariableText_Iterator::ToNextSection() {
  if (current_.section >= Count(engine_.sections_) - 1) return false;
  current_ = {current_.section + 1, 0, -1};
  return true;
}

bool CPDF_VariableText_Iterator::ToPrevSection() {
  if (current_.section <= 0) return false;
  current_ = {current_.section - 1, 0, -1};
  return true;
}

// On failure only the position in the record has been written.
bool CPDF_VariableText_Iterator::ReadWord(CPVT_WordRecord& record) const {
  record.position = current_;
  const CSection* section = CurrentSection();
  if (!section || !At(section->lines, current_.line)) return false;
  const CPVT_WordInfo* word = At(section->words, current_.word);
  if (!word) return false;

  const TextStyle& style = engine_.style_;
  const CPVT_PointF origin = PagePoint(*section, word->x, word->y);
  const Extent extent = style.DisplayedExtentOf(*word);
  record.character = word->character;
  record.charset = word->charset;
  record.x = origin.x;
  record.y = origin.y;
  record.ascent = extent.ascent;
  record.descent = extent.descent;
  record.width = style.AdvanceOf(*word);
  record.font_index = style.FontIndexOf(*word);
  record.font_size = style.DisplayedSizeOf(*word);
  // A word without its own props leaves the caller's value in record.props.
  if (word->props) record.props = *word->props;
  return true;
}

bool CPDF_VariableText_Iterator::WriteWord(const CPVT_WordRecord& record) {
  CSection* section = CurrentSection();
  CPVT_WordInfo* word = section ? At(section->words, current_.word) : nullptr;
  if (!word) return false;
  // Props are replaced, never added: a word without them stays as it is, and the call still
  // returns true. The record's other fields are ignored.
  if (word->props) *word->props = record.props;
  return true;
}

bool CPDF_VariableText_Iterator::ReadLine(CPVT_LineRecord& record) const {
  record.start = engine_.LineStart(current_);
  const CSection* section = CurrentSection();
  const CPVT_LineMetrics* line = section ? At(section->lines, current_.line) : nullptr;
  if (!line) return false;

  const CPVT_PointF origin = PagePoint(*section, line->x, line->y);
  record.end = engine_.LineEnd(current_);
  record.x = origin.x;
  record.y = origin.y;
  record.width = line->width;
  record.ascent = line->ascent;
  record.descent = line->descent;
  return true;
}

bool CPDF_VariableText_Iterator::ReadSection(CPVT_SectionRecord& record) const {
  record.start = engine_.SectionStart(current_);
  const CSection* section = CurrentSection();
  if (!section) return false;
  record.box = engine_.container_.ToPage(section->info.box);
  if (section->info.sec_props) record.sec_props = *section->info.sec_props;
  if (section->info.word_props) record.word_props = *section->info.word_props;
  return true;
}

bool CPDF_VariableText_Iterator::WriteSection(const CPVT_SectionRecord& record) {
  CSection* section = CurrentSection();
  if (!section) return false;
  // Assigning only where props exist keeps a section made without them, as outside rich text mode,
  // from gaining any.
  if (section->info.sec_props) section->info.sec_props = record.sec_props;
  if (section->info.word_props) section->info.word_props = record.word_props;
  return true;
}

void CPDF_VariableText_Iterator::MoveToIndex(int32_t index) {
  current_ = engine_.IndexToPosition(index);
}

CSection* CPDF_VariableText_Iterator::CurrentSection() const {
  return At(engine_.sections_, current_.section);
}

// x and y count from the section's upper left corner. With the box at left 0, top 50 and the plate
// at left 100, top 700, the point 10, 12 becomes 10, 62 in the text and 110, 638 on the page.
CPVT_PointF CPDF_VariableText_Iterator::PagePoint(const CSection& section, float x, float y) const {
  return engine_.container_.ToPage(
      CPVT_PointF{x + section.info.box.left, y + section.info.box.top});
}

}  // namespace text
