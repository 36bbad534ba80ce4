// What the name of a font says about it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The fourteen fonts that a PDF document may use without embedding them. Each of the three text
// families has four entries: regular, bold, bold italic, italic.
inline constexpr std::array<std::string_view, 14> KW_StandardFontNames = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-BoldItalic",      "Times-Italic",
    "Symbol",      "ZapfDingbats"};

inline constexpr int kSymbolFont = 12;
inline constexpr int kDingbatsFont = 13;

inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;
inline constexpr int kBlackWeight = 900;

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool black = false;  // Bold, said twice.

  bool IsPlain() const { return !bold && !italic; }
  int Weight() const { return black ? kBlackWeight : bold ? kBoldWeight : kNormalWeight; }
};

// One of the twelve standard fonts for text.
class StandardTextFont {
 public:
  enum class Family { kCourier, kHelvetica, kTimes };

  // The font whose standard name is exactly `name`.
  static std::optional<StandardTextFont> Named(std::string_view name);

  int index() const { return index_; }
  std::string_view name() const { return KW_StandardFontNames[index_]; }
  Family family() const;
  FontStyle style() const;

  // The member of the family with `style` if this is the regular one, else this font.
  StandardTextFont WithStyle(FontStyle style) const;

 private:
  explicit StandardTextFont(int index) : index_(index) {}

  int index_;
};

struct ParsedFontName {
  std::string family;
  FontStyle style;
  std::optional<StandardTextFont> standard;
  // Also for a name that only begins as a standard one, such as "Courier,Narrow".
  std::optional<StandardTextFont::Family> standard_family;
  // False if the family is a guess: no comma or hyphen marked where it ends.
  bool family_is_delimited = false;
};

// Takes a name such as "Verdana,Bold", "Verdana-Bold" or "VerdanaBold" apart.
ParsedFontName ParseFontName(std::string_view name);

// The standard name that `name` is an alias of, whatever its case; else `name` itself.
std::string_view KW_StandardFontAlias(std::string_view name);

// The name under which a few well-known families are installed; else `family` itself.
std::string_view KW_ScriptFontName(std::string_view family, FontStyle style);

// The form in which installed fonts are compared: lower case, without spaces, hyphens and commas,
// and without anything from a "+" on.
std::string KW_NormalizeFontName(std::string_view name);

// Orders two names without regard to ASCII case.
int CompareFontNames(std::string_view first, std::string_view second);

inline bool NameContains(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}
