// Which font to make for a character.
#pragma once

#include <span>
#include <string_view>

namespace summary {

// The values are GDI's.
enum class Charset {
  kAnsi = 0,
  kDefault = 1,  // Decided character by character.
  kShiftJis = 128,
  kHangul = 129,
  kGb2312 = 134,
  kBig5 = 136,
  kGreek = 161,
  kTurkish = 162,
  kVietnamese = 163,
  kHebrew = 177,
  kArabic = 178,
  kRussian = 204,
  kThai = 222,
  kEastEurope = 238,
};

// Ideographs, which several languages share, follow the system's ANSI code page.
Charset CharsetForCodePoint(char16_t character, Charset requested, unsigned ansi_code_page);

// Empty when no font is known for the character set.
std::string_view BaseFontNameForCharset(Charset charset);

// One character set for each of the system's fonts, to try when a character's own font lacks it.
std::span<const Charset> FallbackCharsets();

// One of the 14 fonts that every PDF reader has.
bool IsStandardFontName(std::string_view name);

}  // namespace summary
