#include "plugins/speech/utterance.h"

#include <algorithm>

#include "plugins/speech/decimal.h"

namespace speech {
namespace {

struct Replacement {
  char16_t unit;
  std::u16string_view spoken;
};

constexpr Replacement kReplacements[] = {
    {u'&', u"&amp;"},   {u'<', u"lt"},      {u'>', u"gt"},       {u'\uFB00', u"ff"},
    {u'\uFB01', u"fi"}, {u'\uFB02', u"fl"}, {u'\uFB03', u"ffi"}, {u'\uFB04', u"ffl"},
    {u'\uFB05', u"St"}, {u'\uFB06', u"st"},
};

// XML 1.0, section 2.2. Text taken from a page often has such codes for unmapped glyphs.
bool IsForbiddenInXml(char16_t unit) {
  return unit < u' ' ? unit != u'\t' && unit != u'\n' && unit != u'\r' : unit >= u'\uFFFE';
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
  for (const char16_t unit : text) AppendSpoken(unit, markup);
  markup += u"</PITCH>";
  return markup;
}

}  // namespace speech
