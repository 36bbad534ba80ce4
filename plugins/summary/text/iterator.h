/*
 * Gives access to the engine's text through a cursor that stores a position, not pointers, and
 * looks up what lies there at each call.
 */
#pragma once

#include "plugins/summary/text/variable_text.h"

namespace text {

class CPDF_VariableText;
struct CSection;

class CPDF_VariableText_Iterator final : public IPDF_VariableText_Iterator {
 public:
  explicit CPDF_VariableText_Iterator(CPDF_VariableText& engine) : engine_(engine) {}

  bool ToNextWord() override;
  bool ToPrevWord() override;
  bool ToNextLine() override;
  bool ToPrevLine() override;
  bool ToNextSection() override;
  bool ToPrevSection() override;
  bool ReadWord(CPVT_WordRecord& record) const override;
  bool WriteWord(const CPVT_WordRecord& record) override;
  bool ReadLine(CPVT_LineRecord& record) const override;
  bool ReadSection(CPVT_SectionRecord& record) const override;
  bool WriteSection(const CPVT_SectionRecord& record) override;
  // Takes the position unchecked; one outside the text shows only when a read or write then
  // returns false.
  void MoveTo(const CPVT_Position& position) override { current_ = position; }
  void MoveToIndex(int32_t index) override;
  const CPVT_Position& CurrentPosition() const override { return current_; }

 private:
  CSection* CurrentSection() const;
  CPVT_PointF PagePoint(const CSection& section, float x, float y) const;

  // The engine holds this iterator as a member, so the reference lasts as long as the iterator.
  CPDF_VariableText& engine_;
  CPVT_Position current_;
};

}  // namespace text
