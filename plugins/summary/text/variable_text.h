// The variable-text engine: lays out Unicode text in a rectangle (the plate), says where every
// character lies and edits the text by position. It draws nothing and knows fonts only through
// its provider. No operation throws, and any position is safe: an edit at one outside the text
// happens at the nearest place inside, or not at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "plugins/summary/text/geometry.h"
#include "plugins/summary/text/records.h"

namespace text {

// The engine's source of fonts. Metrics are thousandths of the font size.
class IPDF_VariableText_Provider {
 public:
  virtual int32_t GetGlyphAdvance(int32_t font_index, char16_t character, int32_t word_style) = 0;
  virtual int32_t GetFontAscender(int32_t font_index) = 0;
  // Negative below the baseline.
  virtual int32_t GetFontDescender(int32_t font_index) = 0;
  virtual int32_t ChooseFontIndex(char16_t character, int32_t charset, int32_t preferred_index) = 0;
  virtual bool IsWesternChar(char16_t character) = 0;
  virtual int32_t DefaultFontIndex() = 0;

 protected:
  ~IPDF_VariableText_Provider() = default;
};

// Walks the laid-out text. A step says whether it moved; a read or write says whether the current
// position names what it needs. The position survives edits and may then name nothing.
class IPDF_VariableText_Iterator {
 public:
  virtual bool ToNextWord() = 0;
  virtual bool ToPrevWord() = 0;
  virtual bool ToNextLine() = 0;
  virtual bool ToPrevLine() = 0;
  virtual bool ToNextSection() = 0;
  virtual bool ToPrevSection() = 0;
  virtual bool ReadWord(CPVT_WordRecord& record) const = 0;
  // The writes replace properties only where the text has them (rich text).
  virtual bool WriteWord(const CPVT_WordRecord& record) = 0;
  virtual bool ReadLine(CPVT_LineRecord& record) const = 0;
  virtual bool ReadSection(CPVT_SectionRecord& record) const = 0;
  virtual bool WriteSection(const CPVT_SectionRecord& record) = 0;
  virtual void MoveTo(const CPVT_Position& position) = 0;
  virtual void MoveToIndex(int32_t index) = 0;
  virtual const CPVT_Position& CurrentPosition() const = 0;

 protected:
  ~IPDF_VariableText_Iterator() = default;
};

// Use: settings, Prepare, load or edit, lay out, query. Settings and edits show in lines and
// coordinates from the next layout on. Properties passed in are optional, and copied.
class IPDF_VariableText {
 public:
  // Returns the provider it replaces. The provider is not owned.
  virtual IPDF_VariableText_Provider* SetFontProvider(IPDF_VariableText_Provider* provider) = 0;
  // The engine's one iterator, which lives as long as the engine.
  virtual IPDF_VariableText_Iterator* GetWordIterator() = 0;
  virtual void SetPlate(const CPVT_Box& plate) = 0;
  virtual void SetHorzAlign(Alignment alignment) = 0;
  // Measures `mask` in place of every character; 0 for none.
  virtual void SetMaskChar(char16_t mask) = 0;
  // 0 for no limit.
  virtual void SetMaxChars(int32_t limit) = 0;
  // A positive count selects the comb layout: one character in each of that many cells.
  virtual void SetCellCount(int32_t cells) = 0;
  virtual void SetLetterSpacing(float spacing) = 0;
  virtual void SetWidthScale(int32_t percent) = 0;
  virtual void EnableMultiLine(bool enable) = 0;
  virtual void EnableWordWrap(bool enable) = 0;
  virtual void EnableAutoSize(bool enable) = 0;
  virtual void SetTextSize(float size) = 0;
  virtual void SetLineGap(float leading) = 0;
  virtual void EnableRichText(bool enable) = 0;

  // Creates the first section and its line, once.
  virtual void Prepare() = 0;
  virtual bool IsPrepared() const = 0;
  virtual bool IsRichTextMode() const = 0;
  // Both return the content box, in text coordinates.
  virtual CPVT_Box LayoutAll() = 0;
  // Lays out the sections of `range` and only moves those after it.
  virtual CPVT_Box LayoutRange(const CPVT_PositionRange& range) = 0;
  // Drops all text; the engine needs Prepare again.
  virtual void ClearAll() = 0;

  // Replaces the whole text. A tab becomes a space; CR, LF, CR LF and LF CR are one break each.
  virtual void LoadText(std::u16string_view content, int32_t charset,
                        const CPVT_SecProps* sec_props, const CPVT_WordProps* word_props) = 0;
  // The insertions return the position after what they inserted, or `at` when a limit is reached.
  virtual CPVT_Position InsertChar(const CPVT_Position& at, char16_t character, int32_t charset,
                                   const CPVT_WordProps* word_props) = 0;
  virtual CPVT_Position InsertBreak(const CPVT_Position& at, const CPVT_SecProps* sec_props,
                                    const CPVT_WordProps* word_props) = 0;
  virtual CPVT_Position InsertString(const CPVT_Position& at, std::u16string_view content,
                                     int32_t charset, const CPVT_SecProps* sec_props,
                                     const CPVT_WordProps* word_props) = 0;
  // The deletions return the position where the deleted text was.
  virtual CPVT_Position DeleteRange(const CPVT_PositionRange& range) = 0;
  virtual CPVT_Position DeleteForward(const CPVT_Position& at) = 0;
  virtual CPVT_Position DeleteBackward(const CPVT_Position& at) = 0;

  virtual const CPVT_Box& GetPlate() const = 0;
  virtual CPVT_PageBox GetTextBounds() const = 0;
  // All characters, plus one for each break between sections.
  virtual int32_t CountWords() const = 0;
  virtual float GetTextSize() const = 0;
  virtual Alignment GetHorzAlign() const = 0;
  virtual char16_t GetMaskChar() const = 0;
  virtual int32_t GetCellCount() const = 0;
  virtual int32_t GetMaxChars() const = 0;
  virtual bool IsMultiLineMode() const = 0;
  virtual int32_t GetWidthScale() const = 0;
  virtual float GetLetterSpacing() const = 0;

  virtual CPVT_Position FirstPosition() const = 0;
  virtual CPVT_Position LastPosition() const = 0;
  virtual CPVT_Position PrevPosition(const CPVT_Position& position) const = 0;
  virtual CPVT_Position NextPosition(const CPVT_Position& position) const = 0;
  // The position nearest to a page point.
  virtual CPVT_Position HitTest(const CPVT_PointF& point) const = 0;
  // The position on the neighbouring line that is nearest to the page point's x.
  virtual CPVT_Position PositionAbove(const CPVT_Position& position,
                                      const CPVT_PointF& point) const = 0;
  virtual CPVT_Position PositionBelow(const CPVT_Position& position,
                                      const CPVT_PointF& point) const = 0;
  virtual CPVT_Position LineStart(const CPVT_Position& position) const = 0;
  virtual CPVT_Position LineEnd(const CPVT_Position& position) const = 0;
  virtual CPVT_Position SectionStart(const CPVT_Position& position) const = 0;
  virtual CPVT_Position SectionEnd(const CPVT_Position& position) const = 0;
  // Sets the line to the one that now holds the position's character.
  virtual void ResolveLine(CPVT_Position& position) const = 0;
  // Turns the head of a wrapped line into the position before or after it.
  virtual CPVT_Position NormalizeLineHead(const CPVT_Position& position,
                                          bool toward_previous) const = 0;
  // Indexes count as CountWords does.
  virtual int32_t PositionToIndex(const CPVT_Position& position) const = 0;
  virtual CPVT_Position IndexToPosition(int32_t index) const = 0;

 protected:
  ~IPDF_VariableText() = default;
};

// Null when memory runs out.
IPDF_VariableText* CreateVariableText();
void DestroyVariableText(IPDF_VariableText* engine);

struct VariableTextDeleter {
  void operator()(IPDF_VariableText* engine) const { DestroyVariableText(engine); }
};
using UniqueVariableText = std::unique_ptr<IPDF_VariableText, VariableTextDeleter>;

// How many code units the line break at the start of `content` takes: 0 when there is none.
size_t LineBreakLength(std::u16string_view content);

}  // namespace text
