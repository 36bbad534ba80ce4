// Loading, inserting and deleting text. Edits go by the stored characters, not by the lines of
// the last layout, so several may follow each other before the next layout.
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "plugins/summary/text/allocation.h"
#include "plugins/summary/text/engine.h"

namespace text {
namespace {

bool IsLineBreak(char16_t character) { return character == u'\r' || character == u'\n'; }

char16_t WithoutTab(char16_t character) { return character == u'\t' ? u' ' : character; }

// Moves the characters of `from`, starting at index `first`, to the end of `to`.
void MoveTail(CSection& from, int32_t first, CSection& to) {
  const auto tail = from.words.begin() + first;
  to.words.insert(to.words.end(), std::make_move_iterator(tail),
                  std::make_move_iterator(from.words.end()));
  from.words.erase(tail, from.words.end());
}

}  // namespace

size_t LineBreakLength(std::u16string_view content) {
  if (content.empty() || !IsLineBreak(content[0])) return 0;
  return content.size() > 1 && IsLineBreak(content[1]) && content[1] != content[0] ? 2 : 1;
}

bool CPDF_VariableText::IsAtLimit(int32_t count) const {
  return (max_chars_ > 0 && count >= max_chars_) || (cell_count_ > 0 && count >= cell_count_);
}

bool CPDF_VariableText::HasRoom() const {
  if (sections_.empty()) return false;
  // Counting walks all the sections, so it is left out where it cannot matter.
  return (max_chars_ <= 0 && cell_count_ <= 0) || !IsAtLimit(CountWords());
}

void CPDF_VariableText::LoadText(std::u16string_view content, int32_t charset,
                                 const CPVT_SecProps* sec_props, const CPVT_WordProps* word_props) {
  if (sections_.empty()) return;
  const CPVT_SectionInfo info = NewSectionInfo(sec_props, word_props);
  RemoveSections(1, Count(sections_));
  sections_.front().words.clear();
  sections_.front().info = info;

  // Every character goes to the end of the last section.
  for (int32_t count = 0; !content.empty() && !IsAtLimit(count); ++count) {
    const size_t break_length = LineBreakLength(content);
    if (break_length == 0) {
      std::vector<CPVT_WordInfo>& words = sections_.back().words;
      if (words.empty()) {
        const size_t paragraph = std::ranges::find_if(content, IsLineBreak) - content.begin();
        TryToGrow([&] { words.reserve(paragraph); });
      }
      TryToGrow(
          [&] { words.push_back(NewWord(WithoutTab(content.front()), charset, word_props)); });
    } else if (multi_line_) {
      InsertSection(Count(sections_), info);
    }
    content.remove_prefix(multi_line_ && break_length > 0 ? break_length : 1);
  }
}

CPVT_Position CPDF_VariableText::InsertChar(const CPVT_Position& at, char16_t character,
                                            int32_t charset, const CPVT_WordProps* word_props) {
  if (!HasRoom()) return at;
  return AddChar(at, character, charset, word_props).value_or(at);
}

std::optional<CPVT_Position> CPDF_VariableText::AddChar(const CPVT_Position& after,
                                                        char16_t character, int32_t charset,
                                                        const CPVT_WordProps* word_props) {
  const int32_t section = std::clamp(after.section, 0, Count(sections_) - 1);
  const int32_t index = OffsetOf({section, after.line, after.word}).words_before;
  const bool stored = TryToGrow([&] {
    std::vector<CPVT_WordInfo>& words = sections_[section].words;
    words.insert(words.begin() + index, NewWord(character, charset, word_props));
  });
  if (!stored) return std::nullopt;
  return CPVT_Position{section, after.line, index};
}

CPVT_WordInfo CPDF_VariableText::NewWord(char16_t character, int32_t charset,
                                         const CPVT_WordProps* word_props) const {
  CPVT_WordInfo word{.character = character, .charset = charset};
  if (style_.rich_text) {
    word.props = std::make_unique<CPVT_WordProps>(word_props ? *word_props : CPVT_WordProps{});
    word.props->font_index = style_.ChooseFontIndex(character, charset, word.props->font_index);
  } else {
    word.font_index = style_.DefaultFontIndex();
    if (!style_.mask_char) {
      word.font_index = style_.ChooseFontIndex(character, charset, word.font_index);
    }
  }
  return word;
}

CPVT_Position CPDF_VariableText::InsertBreak(const CPVT_Position& at,
                                             const CPVT_SecProps* sec_props,
                                             const CPVT_WordProps* word_props) {
  if (!HasRoom()) return at;
  return AddBreak(at, sec_props, word_props).value_or(at);
}

std::optional<CPVT_Position> CPDF_VariableText::AddBreak(const CPVT_Position& after,
                                                         const CPVT_SecProps* sec_props,
                                                         const CPVT_WordProps* word_props) {
  if (!multi_line_) return std::nullopt;
  const Offset split = OffsetOf(after);
  const int32_t added = split.section + 1;
  if (!InsertSection(added, NewSectionInfo(sec_props, word_props))) return std::nullopt;
  if (!TryToGrow(
          [&] { MoveTail(sections_[split.section], split.words_before, sections_[added]); })) {
    RemoveSections(added, added + 1);
    return std::nullopt;
  }
  return CPVT_Position{added, 0, -1};
}

CPVT_Position CPDF_VariableText::InsertString(const CPVT_Position& at, std::u16string_view content,
                                              int32_t charset, const CPVT_SecProps* sec_props,
                                              const CPVT_WordProps* word_props) {
  CPVT_Position position = at;
  while (!content.empty() && HasRoom()) {
    const size_t break_length = LineBreakLength(content);
    const std::optional<CPVT_Position> next =
        break_length > 0 ? AddBreak(position, sec_props, word_props)
                         : AddChar(position, WithoutTab(content.front()), charset, word_props);
    if (!next) break;
    position = *next;
    content.remove_prefix(std::max<size_t>(break_length, 1));
  }
  return position;
}

void CPDF_VariableText::Erase(Offset from, Offset to) {
  std::vector<CPVT_WordInfo>& words = sections_[from.section].words;
  if (from.section == to.section) {
    if (from.words_before >= to.words_before) return;
    words.erase(words.begin() + from.words_before, words.begin() + to.words_before);
    return;
  }
  const int32_t old_count = Count(words);
  if (!TryToGrow(
          [&] { MoveTail(sections_[to.section], to.words_before, sections_[from.section]); })) {
    return;
  }
  words.erase(words.begin() + from.words_before, words.begin() + old_count);
  RemoveSections(from.section + 1, to.section + 1);
}

CPVT_Position CPDF_VariableText::DeleteRange(const CPVT_PositionRange& range) {
  if (!sections_.empty() && range.begin < range.end) {
    Erase(OffsetOf(range.begin), OffsetOf(range.end));
  }
  return range.begin;
}

CPVT_Position CPDF_VariableText::DeleteForward(const CPVT_Position& at) {
  const CPVT_Position position = NormalizeLineHead(at, true);
  const CSection* section = At(sections_, position.section);
  if (!section) return position;
  const Offset from = OffsetOf(position);
  if (from.words_before < Count(section->words)) {
    Erase(from, {from.section, from.words_before + 1});
  } else if (At(sections_, from.section + 1)) {
    Erase(from, {from.section + 1, 0});
  }
  return position;
}

CPVT_Position CPDF_VariableText::DeleteBackward(const CPVT_Position& at) {
  const CPVT_Position position = NormalizeLineHead(at, true);
  const CSection* section = At(sections_, position.section);
  if (!section) return position;
  const CPVT_Position before = PrevPosition(position);
  const Offset to = OffsetOf(position);
  Offset from;
  if (At(section->words, position.word)) {
    from = {to.section, to.words_before - 1};
  } else if (position.word < 0 && to.section > 0) {
    from = {to.section - 1, Count(sections_[to.section - 1].words)};
  } else {
    return before;
  }
  Erase(from, to);
  // `before` was found by the lines, which know nothing of edits since the last layout.
  const CPVT_Position named = NormalizeLineHead(before, true);
  return Offset{named.section, named.word + 1} == from ? before : PositionOf(from);
}

}  // namespace text
