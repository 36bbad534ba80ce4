/*
 * Picks a character set for one UTF-16 unit, then the font that serves it. CharsetForCodePoint
 * narrows the choice in steps: ASCII, the caller's request, the system's code page for shared
 * ideographs, and last the table of scripts. BaseFontNameForCharset turns the result into a font
 * name, and FallbackCharsets gives others to try.
 */
#include "plugins/summary/charsets.h"

#include <algorithm>
#include <optional>

namespace summary {
namespace {

using enum Charset;

struct CharRange {
  char16_t first;
  char16_t last;

  bool Holds(char16_t character) const { return character >= first && character <= last; }
};

constexpr CharRange kSharedIdeographs[] = {
    {0x2E80, 0x2EFF}, {0x3000, 0x303F}, {0x3200, 0x4DB5},
    {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
};

struct ScriptRange {
  CharRange range;
  Charset charset;
};

// The first match counts.
constexpr ScriptRange kScriptRanges[] = {
    {{0x4E00, 0x9FA5}, kGb2312},     {{0xE7C7, 0xE7F3}, kGb2312},   {{0x3000, 0x303F}, kGb2312},
    {{0x2000, 0x206F}, kGb2312},     {{0x3040, 0x30FF}, kShiftJis}, {{0x31F0, 0x31FF}, kShiftJis},
    {{0xFF00, 0xFFEF}, kShiftJis},   {{0xAC00, 0xD7AF}, kHangul},   {{0x1100, 0x11FF}, kHangul},
    {{0x3130, 0x318F}, kHangul},     {{0x0E00, 0x0E7F}, kThai},     {{0x0370, 0x03FF}, kGreek},
    {{0x1F00, 0x1FFF}, kGreek},      {{0x0600, 0x06FF}, kArabic},   {{0xFB50, 0xFEFC}, kArabic},
    {{0x0590, 0x05FF}, kHebrew},     {{0x0400, 0x04FF}, kRussian},  {{0x011E, 0x011F}, kTurkish},
    {{0x0130, 0x0131}, kTurkish},    {{0x015E, 0x015F}, kTurkish},  {{0x0100, 0x024F}, kEastEurope},
    {{0x1E00, 0x1EFF}, kVietnamese},
};

// Each entry leads BaseFontNameForCharset to a different font: Arial, Tahoma, SimSun, MS Gothic,
// Batang and MingLiU, in this order. Another set with one of these fonts, such as kGreek, would
// only repeat a try.
constexpr Charset kFallbackCharsets[] = {kRussian, kEastEurope, kGb2312, kShiftJis, kHangul, kBig5};

constexpr std::string_view kStandardFontNames[] = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic",
    "Symbol",      "ZapfDingbats"};

std::optional<Charset> CharsetOfEastAsianCodePage(unsigned code_page) {
  switch (code_page) {
    case 932:
      return kShiftJis;
    case 936:
      return kGb2312;
    case 949:
      return kHangul;
    case 950:
      return kBig5;
    default:
      return std::nullopt;
  }
}

}  // namespace

Charset CharsetForCodePoint(char16_t character, Charset requested, unsigned ansi_code_page) {
  // Stands before the request, so that a plain letter gets kAnsi even where the caller asks for
  // kShiftJis.
  if (character < 0x7F) return kAnsi;
  if (requested != kDefault) return requested;
  // U+4E2D gives kShiftJis under code page 932, but under 1252 it falls through to the table and
  // gives kGb2312.
  if (const std::optional<Charset> local = CharsetOfEastAsianCodePage(ansi_code_page)) {
    for (const CharRange& range : kSharedIdeographs) {
      if (range.Holds(character)) return *local;
    }
  }
  // U+011E lies in a kTurkish range and in the wider kEastEurope one; the narrow range wins
  // because it stands earlier.
  for (const ScriptRange& script : kScriptRanges) {
    if (script.range.Holds(character)) return script.charset;
  }
  return kAnsi;
}

std::string_view BaseFontNameForCharset(Charset charset) {
  switch (charset) {
    case kAnsi:
      return "Helvetica";
    case kShiftJis:
      return "MS Gothic";
    case kHangul:
      return "Batang";
    case kGb2312:
      return "SimSun";
    case kBig5:
      return "MingLiU";
    case kGreek:
    case kTurkish:
    case kVietnamese:
    case kHebrew:
    case kArabic:
    case kRussian:
      return "Arial";
    case kThai:
    case kEastEurope:
      return "Tahoma";
    // kDefault ends up here, so a caller has to settle on a real character set first.
    default:
      return {};
  }
}

std::span<const Charset> FallbackCharsets() { return kFallbackCharsets; }

bool IsStandardFontName(std::string_view name) {
  return std::ranges::count(kStandardFontNames, name) > 0;
}

}  // namespace summary
