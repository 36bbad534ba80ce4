/*
 * Gives glyphs codes in Type 3 fonts that are filled up as new glyphs are drawn. LookupType3Glyph
 * searches entries_ for the same glyph with a matching adjustment; failing that it takes next_,
 * writes an empty font if the code is the first of its font, and has DefineGlyph add the outline.
 * The definitions have to reach the printer before the code is shown, as a later lookup of that
 * glyph adds nothing.
 */
#include "graphics/postscript/type3_fonts.h"

#include <cmath>
#include <new>

#include "graphics/postscript/ps_syntax.h"

namespace {

constexpr float kAdjustmentTolerance = 0.01f;

constexpr char kEmptyFont[] =
    "8 dict begin/FontType 3 def/FontMatrix[1 0 0 1 0 0]def\n"
    "/FontBBox[0 0 0 0]def/Encoding 256 array def 0 1 255{Encoding exch/.notdef put}for\n"
    "/CharProcs 1 dict def CharProcs begin/.notdef {} def end\n"
    "/BuildGlyph{1 0 -10 -10 10 10 setcachedevice exch/CharProcs get exch 2 copy known "
    "not{pop/.notdef}if get exec}bind def\n"
    "/BuildChar{1 index/Encoding get exch get 1 index/BuildGlyph get exec}bind def\n"
    "currentdict end\n";

// Offsets e and f are left out because DefineGlyph clears them: adjustments that differ only there
// share one code. A missing adjustment matches only another missing one.
bool LookAlike(const std::optional<CKW_AffineMatrix>& first,
               const std::optional<CKW_AffineMatrix>& second) {
  if (!first || !second) return !first && !second;
  const auto close = [](float a, float b) { return std::abs(a - b) < kAdjustmentTolerance; };
  return close(first->a, second->a) && close(first->b, second->b) && close(first->c, second->c) &&
         close(first->d, second->d);
}

void DefineGlyph(CKW_ByteTextBuffer& text, Type3Fonts::Code code, const CKW_PathPointList& outline,
                 std::optional<CKW_AffineMatrix> adjustment) {
  if (adjustment) adjustment->e = adjustment->f = 0;
  const int character = code.character;
  text << "/X" << code.font_number << " Ff/CharProcs get begin/" << character << "{n ";
  outline.ForEachSegment([&](PathSegment segment) {
    WriteCoordinates(text, segment, adjustment ? &*adjustment : nullptr);
    text << SegmentOperator(segment) << '\n';
  });
  text << "f}bind def end\n/X" << code.font_number << " Ff/Encoding get " << character << '/'
       << character << " put\n";
}

}  // namespace

std::optional<Type3Fonts::Code> Type3Fonts::LookupType3Glyph(CKW_GlyphOutlineCache& outlines,
                                                             const CKW_FontInstance& font,
                                                             const GlyphPosition& glyph,
                                                             CKW_ByteTextBuffer& definitions) try {
  const std::tuple key{&font, glyph.glyph_index, font.HasAxes() ? glyph.wanted_width : 0};
  const auto [first, last] = entries_.equal_range(key);
  for (auto known = first; known != last; ++known) {
    if (LookAlike(known->second.adjustment, glyph.adjustment)) return known->second.code;
  }

  const Code code = next_;
  entries_.emplace_hint(last, key, Entry{glyph.adjustment, code});
  // The 8-bit character wraps from 255 to 0, and that moves on to the next font number.
  if (++next_.character == 0) ++next_.font_number;
  if (code.character == 0) {
    definitions << kEmptyFont << "/X" << code.font_number << " exch definefont pop\n";
  }
  // Without an outline the code is still used up; its Encoding entry stays .notdef, which draws
  // nothing.
  if (const auto* outline = outlines.GetGlyphOutline(font, glyph.glyph_index, glyph.wanted_width)) {
    DefineGlyph(definitions, code, *outline, glyph.adjustment);
  }
  return code;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

void Type3Fonts::Forget() {
  entries_.clear();
  // At character 0 the current number has not been defined yet, so it can stay. After 17 codes of
  // X2, next_ becomes character 0 of X3.
  if (next_.character != 0) next_ = {.font_number = next_.font_number + 1};
}
