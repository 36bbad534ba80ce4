/*
 * Keeps text as a list of sections, each with its words and lines, and lays it out inside a plate.
 * The setters only store values; none of them lays the text out again. Prepare must come first:
 * until it has made the first section, a layout gives an empty box. From then on edits and lookups
 * go by positions made of section, line and word, and records are read through the one iterator
 * the engine holds. ClearAll drops the sections and makes the engine unprepared again, but keeps
 * its settings.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "plugins/summary/text/iterator.h"
#include "plugins/summary/text/section.h"
#include "plugins/summary/text/text_style.h"
#include "plugins/summary/text/variable_text.h"

namespace text {

// The engine behind IPDF_VariableText. Its operations are spread by job over engine.cpp,
// layout.cpp, positions.cpp, hit_test.cpp and editing.cpp.
class CPDF_VariableText final : public IPDF_VariableText {
 public:
  CPDF_VariableText() = default;
  // iterator_ holds a reference to its engine, so a copied engine would carry an iterator that
  // still walks the original.
  CPDF_VariableText(const CPDF_VariableText&) = delete;
  CPDF_VariableText& operator=(const CPDF_VariableText&) = delete;

  // Hands back the provider it replaces, so a caller can restore it later.
  IPDF_VariableText_Provider* SetFontProvider(IPDF_VariableText_Provider* provider) override {
    return std::exchange(style_.provider, provider);
  }
  // Each call gives the same iterator, which lives inside the engine: callers share one cursor,
  // and the pointer is good only as long as the engine.
  IPDF_VariableText_Iterator* GetWordIterator() override { return &iterator_; }
  void SetPlate(const CPVT_Box& plate) override { container_.set_plate(plate); }
  void SetHorzAlign(Alignment alignment) override { style_.alignment = alignment; }
  void SetMaskChar(char16_t mask) override { style_.mask_char = mask; }
  void SetMaxChars(int32_t limit) override { max_chars_ = limit; }
  // A count above 0 makes Arrange typeset sections as a comb of that many cells; 0 or less gives
  // ordinary lines.
  void SetCellCount(int32_t cells) override { cell_count_ = cells; }
  void SetLetterSpacing(float spacing) override { style_.char_space = spacing; }
  void SetWidthScale(int32_t percent) override { style_.horz_scale = percent; }
  void EnableMultiLine(bool enable) override { multi_line_ = enable; }
  void EnableWordWrap(bool enable) override { style_.word_wrap = enable; }
  void EnableAutoSize(bool enable) override { auto_size_ = enable; }
  // With auto size on, the next layout of a prepared engine overwrites this size with the one it
  // picks, and GetTextSize then reports that one.
  void SetTextSize(float size) override { style_.font_size = size; }
  void SetLineGap(float leading) override { style_.line_leading = leading; }
  void EnableRichText(bool enable) override { style_.rich_text = enable; }

  void Prepare() override;
  bool IsPrepared() const override { return prepared_; }
  bool IsRichTextMode() const override { return style_.rich_text; }
  CPVT_Box LayoutAll() override;
  // Only the section numbers of the range count: sections are typeset whole, both ends included.
  // With auto size on, the range is ignored and the whole text is done.
  CPVT_Box LayoutRange(const CPVT_PositionRange& range) override;
  void ClearAll() override;

  void LoadText(std::u16string_view content, int32_t charset, const CPVT_SecProps* sec_props,
                const CPVT_WordProps* word_props) override;
  CPVT_Position InsertChar(const CPVT_Position& at, char16_t character, int32_t charset,
                           const CPVT_WordProps* word_props) override;
  CPVT_Position InsertBreak(const CPVT_Position& at, const CPVT_SecProps* sec_props,
                            const CPVT_WordProps* word_props) override;
  CPVT_Position InsertString(const CPVT_Position& at, std::u16string_view content, int32_t charset,
                             const CPVT_SecProps* sec_props,
                             const CPVT_WordProps* word_props) override;
  CPVT_Position DeleteRange(const CPVT_PositionRange& range) override;
  CPVT_Position DeleteForward(const CPVT_Position& at) override;
  CPVT_Position DeleteBackward(const CPVT_Position& at) override;

  const CPVT_Box& GetPlate() const override { return container_.plate(); }
  // Converts the content box of the last layout with the plate as it is now, so a new plate moves
  // these bounds even before the text is laid out again.
  CPVT_PageBox GetTextBounds() const override { return container_.ToPage(container_.content()); }
  int32_t CountWords() const override;
  float GetTextSize() const override { return style_.font_size; }
  Alignment GetHorzAlign() const override { return style_.alignment; }
  char16_t GetMaskChar() const override { return style_.mask_char; }
  int32_t GetCellCount() const override { return cell_count_; }
  int32_t GetMaxChars() const override { return max_chars_; }
  bool IsMultiLineMode() const override { return multi_line_; }
  int32_t GetWidthScale() const override { return style_.horz_scale; }
  float GetLetterSpacing() const override { return style_.char_space; }

  CPVT_Position FirstPosition() const override;
  CPVT_Position LastPosition() const override;
  CPVT_Position PrevPosition(const CPVT_Position& position) const override;
  CPVT_Position NextPosition(const CPVT_Position& position) const override;
  CPVT_Position HitTest(const CPVT_PointF& point) const override;
  CPVT_Position PositionAbove(const CPVT_Position& position,
                              const CPVT_PointF& point) const override;
  CPVT_Position PositionBelow(const CPVT_Position& position,
                              const CPVT_PointF& point) const override;
  CPVT_Position LineStart(const CPVT_Position& position) const override;
  CPVT_Position LineEnd(const CPVT_Position& position) const override;
  CPVT_Position SectionStart(const CPVT_Position& position) const override;
  CPVT_Position SectionEnd(const CPVT_Position& position) const override;
  void ResolveLine(CPVT_Position& position) const override;
  CPVT_Position NormalizeLineHead(const CPVT_Position& position,
                                  bool toward_previous) const override;
  int32_t PositionToIndex(const CPVT_Position& position) const override;
  CPVT_Position IndexToPosition(int32_t index) const override;

 private:
  // The iterator reads sections_, style_ and container_ directly and writes section and word props
  // in place.
  friend class CPDF_VariableText_Iterator;

  // A place in the stored text, whatever the state of the layout.
  struct Offset {
    // There is no line here, so an offset keeps its meaning when a new layout breaks the lines
    // elsewhere.
    int32_t section;
    int32_t words_before;

    bool operator==(const Offset&) const = default;
  };

  // Positions outside the text give its nearest end. There must be a section.
  Offset OffsetOf(const CPVT_Position& position) const;
  CPVT_Position PositionOf(Offset offset) const;

  CPVT_SectionInfo NewSectionInfo(const CPVT_SecProps* sec_props,
                                  const CPVT_WordProps* word_props) const;
  bool InsertSection(int32_t index, const CPVT_SectionInfo& info);
  void RemoveSections(int32_t first, int32_t end);
  void RenumberSections(int32_t first);

  bool IsAtLimit(int32_t count) const;
  // Whether a character or a break may be added.
  bool HasRoom() const;
  // Both give the position after what they added, or nothing when they added nothing.
  std::optional<CPVT_Position> AddChar(const CPVT_Position& after, char16_t character,
                                       int32_t charset, const CPVT_WordProps* word_props);
  std::optional<CPVT_Position> AddBreak(const CPVT_Position& after, const CPVT_SecProps* sec_props,
                                        const CPVT_WordProps* word_props);
  // The character as stored, with its font chosen. Throws std::bad_alloc.
  CPVT_WordInfo NewWord(char16_t character, int32_t charset,
                        const CPVT_WordProps* word_props) const;
  void Erase(Offset from, Offset to);

  CPVT_Box Arrange(int32_t first_section, int32_t last_section);
  float AutomaticFontSize();
  bool IsTooBigAt(float font_size);

  CPDF_EditContainer container_;
  TextStyle style_;
  // The index field of a section must equal its place here, since positions and Arrange rely on
  // it; InsertSection and RemoveSections renumber to keep it so.
  std::vector<CSection> sections_;
  int32_t max_chars_ = 0;
  int32_t cell_count_ = 0;
  bool multi_line_ = false;
  bool auto_size_ = false;
  // True from the Prepare that made the first section until ClearAll.
  bool prepared_ = false;
  CPDF_VariableText_Iterator iterator_{*this};
};

}  // namespace text
