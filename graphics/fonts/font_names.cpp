/*
 * Takes font names apart, translates them and compares them. ParseFontName splits a name into
 * family and style and recognises a standard text font by its exact standard spelling, so
 * KW_StandardFontAlias has to map other spellings to that one beforehand. KW_ScriptFontName then
 * swaps certain families for the names of other fonts, and KW_NormalizeFontName reduces a name to
 * the form in which installed fonts are compared. The standard text fonts stand in rows of four
 * styles, so an index alone yields family and style.
 */
#include "graphics/fonts/font_names.h"

#include <algorithm>
#include <span>

namespace {

// The order of styles within each standard family: index 6 is 1 * 4 + 2, the bold italic of the
// second family.
enum StyleOffset { kRegular, kBold, kBoldItalic, kItalic, kStylesPerFamily };

// The other names of each entry of KW_StandardFontNames.
constexpr std::string_view kAliases[KW_StandardFontNames.size()][8] = {
    {"CourierNew", "CourierNewPSMT", "CourierStd"},
    {"Courier,Bold", "CourierBold", "CourierNew,Bold", "CourierNew-Bold", "CourierNewBold",
     "CourierNewPS-BoldMT", "CourierStd-Bold"},
    {"Courier,BoldItalic", "CourierBoldItalic", "CourierNew,BoldItalic", "CourierNew-BoldItalic",
     "CourierNewBoldItalic", "CourierNewPS-BoldItalicMT", "CourierStd-BoldOblique"},
    {"Courier,Italic", "CourierItalic", "CourierNew,Italic", "CourierNew-Italic",
     "CourierNewItalic", "CourierNewPS-ItalicMT", "CourierStd-Oblique"},
    {"Arial", "ArialMT"},
    {"Arial,Bold", "Arial-Bold", "Arial-BoldMT", "ArialBold", "ArialMT,Bold", "ArialRoundedMTBold",
     "Helvetica,Bold", "HelveticaBold"},
    {"Arial,BoldItalic", "Arial-BoldItalic", "Arial-BoldItalicMT", "ArialBoldItalic",
     "ArialMT,BoldItalic", "Helvetica,BoldItalic", "Helvetica-BoldItalic", "HelveticaBoldItalic"},
    {"Arial,Italic", "Arial-Italic", "Arial-ItalicMT", "ArialItalic", "ArialMT,Italic",
     "Helvetica,Italic", "Helvetica-Italic", "HelveticaItalic"},
    {"TimesNewRoman", "TimesNewRomanPS", "TimesNewRomanPSMT"},
    {"TimesBold", "TimesNewRoman,Bold", "TimesNewRoman-Bold", "TimesNewRomanBold",
     "TimesNewRomanPS-Bold", "TimesNewRomanPS-BoldMT", "TimesNewRomanPSMT,Bold"},
    {"TimesBoldItalic", "TimesNewRoman,BoldItalic", "TimesNewRoman-BoldItalic",
     "TimesNewRomanBoldItalic", "TimesNewRomanPS-BoldItalic", "TimesNewRomanPS-BoldItalicMT",
     "TimesNewRomanPSMT,BoldItalic"},
    {"TimesItalic", "TimesNewRoman,Italic", "TimesNewRoman-Italic", "TimesNewRomanItalic",
     "TimesNewRomanPS-Italic", "TimesNewRomanPS-ItalicMT", "TimesNewRomanPSMT,Italic"},
    {"SymbolMT"},
    {},
};

struct StyleWord {
  std::string_view text;
  FontStyle style;
};

// A word stands before the words that it contains.
constexpr StyleWord KW_StyleWords[] = {
    {"Regular", {}},
    {"Reg", {}},
    {"BoldItalic", {.bold = true, .italic = true}},
    {"Italic", {.italic = true}},
    {"Bold", {.bold = true}},
};

struct Replacement {
  std::string_view key;
  std::string_view family;
};

// Sorted by key.
constexpr Replacement KW_FamilyReplacements[] = {
    {"AGaramondPro", "Adobe Garamond Pro"},
    {"BankGothicBT-Medium", "BankGothic Md BT"},
    {"ForteMT", "Forte"},
};

constexpr Replacement kScriptFamilies[] = {
    {"Palace", "PalaceScriptMT"},
    {"French", "FrenchScriptMT"},
    {"FreeStyle", "FreeStyleScript"},
};

unsigned char LowerCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// A matching start is enough, so "BoldMT" counts as bold. Case matters.
const StyleWord* StyleWordAtStart(std::string_view text) {
  for (const StyleWord& word : KW_StyleWords) {
    if (text.starts_with(word.text)) return &word;
  }
  return nullptr;
}

// Cuts at most one word. As "BoldItalic" is tried before "Italic", "FooBoldItalic" becomes "Foo"
// and not "FooBold".
FontStyle CutStyleEnding(std::string_view& family) {
  for (const StyleWord& word : KW_StyleWords) {
    if (family.ends_with(word.text)) {
      family.remove_suffix(word.text.size());
      return word.style;
    }
  }
  return {};
}

// Adds the comma-separated words of `text` to `style`. False if they are no style after all, but
// belong to the family.
bool ApplyStyleWords(std::string_view text, FontStyle& style) {
  bool after_bold = false;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(',', start), text.size());
    const StyleWord* word = StyleWordAtStart(text.substr(start, end - start));
    // Only an unknown first word rejects the text; later unknown words are passed over.
    if (!word && start == 0) return false;
    if (word && word->style.bold) {
      // A bold word on top of a style that is already bold makes it black. The right side reads
      // the old style before it is replaced.
      style = {.bold = true, .italic = style.italic || word->style.italic, .black = style.bold};
      after_bold = true;
    } else if (word && word->style.italic) {
      style.italic |= !after_bold;
      return !after_bold;
    }
    start = end + 1;
  }
  return true;
}

// A bisection, so a key inside the family is found only if the family's start leads to it.
std::string_view ReplaceFamily(std::string_view family) {
  // For "ForteMT", the middle row of the three is "BankGothicBT-Medium"; the name sorts after it,
  // so only the last row remains, and that gives "Forte".
  for (std::span<const Replacement> rows = KW_FamilyReplacements; !rows.empty();) {
    const size_t middle = rows.size() / 2;
    const int order = CompareFontNames(family, rows[middle].key);
    if (order == 0 || NameContains(family, rows[middle].key)) return rows[middle].family;
    rows = order < 0 ? rows.first(middle) : rows.subspan(middle + 1);
  }
  return family;
}

}  // namespace

std::optional<StandardTextFont> StandardTextFont::Named(std::string_view name) {
  // Stops before the symbol font, so neither that font nor those after it count as text fonts.
  for (int index = 0; index < kSymbolFont; ++index) {
    if (name == KW_StandardFontNames[index]) return StandardTextFont(index);
  }
  return std::nullopt;
}

StandardTextFont::Family StandardTextFont::family() const {
  return static_cast<Family>(index_ / kStylesPerFamily);
}

FontStyle StandardTextFont::style() const {
  const int offset = index_ % kStylesPerFamily;
  return {.bold = offset == kBold || offset == kBoldItalic,
          .italic = offset == kItalic || offset == kBoldItalic};
}

StandardTextFont StandardTextFont::WithStyle(FontStyle wanted) const {
  // Only a plain font is restyled. It stands first in its family, so the sum below stays inside
  // the family: index 4 made bold italic gives 6.
  if (!style().IsPlain() || wanted.IsPlain()) return *this;
  return StandardTextFont(index_ + (!wanted.italic ? kBold : wanted.bold ? kBoldItalic : kItalic));
}

// "Foo,Bold" is split at the comma, "Foo-Bar-Bold" at the last hyphen, and "FooBold" at its
// ending. Without a comma the caller must have resolved aliases already, as only the part before a
// comma is resolved here.
ParsedFontName ParseFontName(std::string_view name) {
  std::string_view family = name;
  std::string_view style_text;
  const size_t comma = name.find(',');
  const bool has_comma = comma != name.npos;
  if (has_comma) {
    family = KW_StandardFontAlias(name.substr(0, comma));
    style_text = name.substr(comma + 1);
  }

  ParsedFontName parsed;
  parsed.standard = StandardTextFont::Named(family);
  if (parsed.standard) {
    parsed.style = parsed.standard->style();
    parsed.standard_family = parsed.standard->family();
  } else if (const size_t hyphen = family.rfind('-'); !has_comma && hyphen != family.npos) {
    style_text = family.substr(hyphen + 1);
    family = family.substr(0, hyphen);
  } else {
    parsed.style = CutStyleEnding(family);
  }

  // "Foo-Medium" takes this branch: "Medium" is no style word, so the whole name becomes the
  // family again and no standard font is kept.
  if (!ApplyStyleWords(style_text, parsed.style)) {
    family = name;
    parsed.standard.reset();
  }
  parsed.family = family;
  parsed.family_is_delimited = has_comma || StyleWordAtStart(style_text);
  return parsed;
}

std::string_view KW_StandardFontAlias(std::string_view name) {
  // Unused places in the alias rows are empty strings, so an empty name would match one and become
  // the first standard font.
  if (name.empty()) return name;
  const auto is_name = [name](std::string_view key) { return CompareFontNames(name, key) == 0; };
  for (size_t index = 0; index < KW_StandardFontNames.size(); ++index) {
    if (is_name(KW_StandardFontNames[index]) || std::ranges::any_of(kAliases[index], is_name)) {
      return KW_StandardFontNames[index];
    }
  }
  return name;
}

std::string_view KW_ScriptFontName(std::string_view family, FontStyle style) {
  if (!NameContains(family, "Script")) return ReplaceFamily(family);
  // Bold is tested first, so a bold script font becomes this one whatever its family.
  if (style.bold) return "ScriptMTBold";
  for (const Replacement& script : kScriptFamilies) {
    if (NameContains(family, script.key)) return script.family;
  }
  return family;
}

std::string KW_NormalizeFontName(std::string_view name) {
  std::string normalized;
  for (const char c : name) {
    if (c != ' ' && c != '-' && c != ',') normalized += static_cast<char>(LowerCase(c));
  }
  // "Foo+Bar" becomes "foo". A '+' in first place is left, as cutting there would leave nothing.
  if (const size_t plus = normalized.find('+'); plus != 0 && plus != normalized.npos) {
    normalized.resize(plus);
  }
  return normalized;
}

int CompareFontNames(std::string_view first, std::string_view second) {
  const auto [a, b] = std::ranges::mismatch(first, second, {}, LowerCase, LowerCase);
  // If one name is the start of the other, the shorter sorts first: "Arial" against "ArialMT"
  // gives 0 - 1 = -1.
  if (a == first.end() || b == second.end()) return (a != first.end()) - (b != second.end());
  return LowerCase(*a) - LowerCase(*b);
}
