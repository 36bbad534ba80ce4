/*
 * Works out font sizes, advances and extents from the style's defaults or a character's own
 * properties, with RichProps deciding whether the latter apply. Font metrics come only from the
 * provider, in thousandths of the font size, and are scaled here. Without a provider, glyph
 * advances and extents are 0 and a newly chosen font index is kNoFont.
 */
#include "plugins/summary/text/text_style.h"

#include <algorithm>

namespace text {
namespace {

// Single-precision factors, applied in double precision so that a result is rounded only once.
constexpr double kPerMille = 0.001f;
constexpr double kPercent = 0.01f;

// Null when rich text is off, even if the character still carries properties, so callers then fall
// back to the style's defaults.
const CPVT_WordProps* RichProps(const TextStyle& style, const CPVT_WordInfo& word) {
  return style.rich_text ? word.props.get() : nullptr;
}

// The mask replaces only the character that is measured; the font stays the one passed in.
int32_t GlyphAdvance(const TextStyle& style, int32_t font_index, char16_t character,
                     int32_t word_style) {
  if (!style.provider) return 0;
  return style.provider->GetGlyphAdvance(font_index, style.mask_char ? style.mask_char : character,
                                         word_style);
}

// Letter spacing is added before the horizontal scale and so shrinks with it: a glyph of 500 at
// size 12 with spacing 1 and scale 50 advances (6 + 1) * 0.5 = 3.5.
double ScaledAdvance(double glyph_advance, float size, float char_space, int32_t horz_scale) {
  return (glyph_advance * size * kPerMille + char_space) * horz_scale * kPercent;
}

}  // namespace

// Descents are negative, so the lower reach is the minimum.
void Extent::Include(const Extent& other) {
  ascent = std::max(ascent, other.ascent);
  descent = std::min(descent, other.descent);
}

int32_t TextStyle::DefaultFontIndex() const {
  return provider ? provider->DefaultFontIndex() : kNoFont;
}

int32_t TextStyle::ChooseFontIndex(char16_t character, int32_t charset,
                                   int32_t preferred_index) const {
  return provider ? provider->ChooseFontIndex(character, charset, preferred_index) : kNoFont;
}

int32_t TextStyle::FontIndexOf(const CPVT_WordInfo& word) const {
  const CPVT_WordProps* props = RichProps(*this, word);
  return props ? props->font_index : word.font_index;
}

float TextStyle::ActualSizeOf(const CPVT_WordInfo& word) const {
  const CPVT_WordProps* props = RichProps(*this, word);
  return props ? props->font_size : font_size;
}

float TextStyle::DisplayedSizeOf(const CPVT_WordInfo& word) const {
  const CPVT_WordProps* props = RichProps(*this, word);
  if (!props) return font_size;
  return props->script_type == Script::kNormal ? props->font_size : props->font_size / 2;
}

float TextStyle::AdvanceOf(const CPVT_WordInfo& word) const {
  const CPVT_WordProps* props = RichProps(*this, word);
  const int32_t glyph_advance = GlyphAdvance(*this, FontIndexOf(word), word.character,
                                             word.props ? word.props->word_style : 0);
  const double advance =
      ScaledAdvance(glyph_advance, DisplayedSizeOf(word), props ? props->char_space : char_space,
                    props ? props->horz_scale : horz_scale);
  // The tail is added after scaling, so the horizontal scale does not change it.
  return static_cast<float>(advance + word.tail);
}

// Reads the character's stored font and the default spacing and scale, leaving out its rich
// properties and its tail.
float TextStyle::AdvanceAtSize(const CPVT_WordInfo& word, float size) const {
  const int32_t glyph_advance = GlyphAdvance(*this, word.font_index, word.character, 0);
  return static_cast<float>(ScaledAdvance(glyph_advance, size, char_space, horz_scale));
}

// An ascender of 750 at size 12 gives an ascent of 9.
Extent TextStyle::FontExtent(int32_t font_index, float size) const {
  if (!provider) return {};
  const double scale = size * kPerMille;
  return {.ascent = static_cast<float>(provider->GetFontAscender(font_index) * scale),
          .descent = static_cast<float>(provider->GetFontDescender(font_index) * scale)};
}

Extent TextStyle::DisplayedExtentOf(const CPVT_WordInfo& word) const {
  return FontExtent(FontIndexOf(word), DisplayedSizeOf(word));
}

Extent TextStyle::EmptyLineExtentOf(const CSection& section) const {
  const std::optional<CPVT_WordProps>& props = section.info.word_props;
  if (rich_text && props) return FontExtent(props->font_index, props->font_size);
  return FontExtent(DefaultFontIndex(), font_size);
}

// The indent has no default setting: outside rich text, or without section properties, it is 0.
CPVT_SecProps TextStyle::PropsOf(const CSection& section) const {
  if (rich_text && section.info.sec_props) return *section.info.sec_props;
  return {.line_leading = line_leading, .line_indent = 0, .alignment = alignment};
}

}  // namespace text
