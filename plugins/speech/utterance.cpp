#include "plugins/speech/utterance.h"

#include <algorithm>

#include "plugins/speech/decimal.h"

namespace speech {
namespace {

struct Replacement {
  char16_t unit;
  std::u16string_view spoken;
};

// The ligature table, with what would otherwise be markup. It is a constant, so the reader needs
// no InitLigatureTable step to fill it when it is made.
constexpr Replacement kReplacements[] = {
    {u'&', u"&amp;"},   {u'<', u"lt"},      {u'>', u"gt"},       {u'\uFB00', u"ff"},
    {u'\uFB01', u"fi"}, {u'\uFB02', u"fl"}, {u'\uFB03', u"ffi"}, {u'\uFB04', u"ffl"},
    {u'\uFB05', u"St"}, {u'\uFB06', u"st"},
};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool StartsSurrogatePair(std::u16string_view text) {
  return text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
}

// XML 1.0, section 2.2; half of a surrogate pair is no character either. Text taken from a page
// often has control codes for unmapped glyphs, and may have broken pairs.
bool IsForbiddenInXml(char16_t unit) {
  if (unit < u' ') return unit != u'\t' && unit != u'\n' && unit != u'\r';
  return IsHighSurrogate(unit) || IsLowSurrogate(unit) || unit >= u'\uFFFE';
}

void AppendSpoken(char16_t unit, std::u16string& markup) {
  if (IsForbiddenInXml(unit)) unit = u' ';
  const auto* found = std::find_if(std::begin(kReplacements), std::end(kReplacements),
                                   [unit](const Replacement& row) { return row.unit == unit; });
  markup += found == std::end(kReplacements) ? std::u16string_view(&unit, 1) : found->spoken;
}

}  // namespace

std::u16string MakeUtterance(std::u16string_view text, int engine_pitch) {
  if (text.empty()) return u"BLANK";
  std::u16string markup = u"<PITCH ABSMIDDLE=\"" + ToDecimal(engine_pitch) + u"\">";
  for (size_t at = 0; at < text.size(); ++at) {
    if (StartsSurrogatePair(text.substr(at))) {
      markup += text.substr(at++, 2);
    } else {
      AppendSpoken(text[at], markup);
    }
  }
  markup += u"</PITCH>";
  return markup;
}

}  // namespace speech
