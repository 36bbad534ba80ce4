// The engine's settings, and the metrics that follow from them for a character or a section.
#pragma once

#include <cstdint>

#include "plugins/summary/text/section.h"
#include "plugins/summary/text/variable_text.h"

namespace text {

// How far a font or a line reaches above and (negative) below the baseline.
struct Extent {
  float ascent = 0;
  float descent = 0;

  void Include(const Extent& other);
};

// In rich text a character's or section's own properties replace the defaults held here.
struct TextStyle {
  int32_t DefaultFontIndex() const;
  int32_t ChooseFontIndex(char16_t character, int32_t charset, int32_t preferred_index) const;

  int32_t FontIndexOf(const CPVT_WordInfo& word) const;
  float ActualSizeOf(const CPVT_WordInfo& word) const;
  // Half the actual size for a superscript or subscript.
  float DisplayedSizeOf(const CPVT_WordInfo& word) const;
  float AdvanceOf(const CPVT_WordInfo& word) const;
  // The advance under the default settings at a trial font size.
  float AdvanceAtSize(const CPVT_WordInfo& word, float size) const;

  Extent FontExtent(int32_t font_index, float size) const;
  Extent DisplayedExtentOf(const CPVT_WordInfo& word) const;
  Extent EmptyLineExtentOf(const CSection& section) const;
  CPVT_SecProps PropsOf(const CSection& section) const;

  IPDF_VariableText_Provider* provider = nullptr;
  Alignment alignment = Alignment::kLeft;
  float line_leading = 0;
  float char_space = 0;
  int32_t horz_scale = kFullWidthScale;
  char16_t mask_char = 0;
  float font_size = 0;
  bool word_wrap = false;
  bool rich_text = false;
};

}  // namespace text
