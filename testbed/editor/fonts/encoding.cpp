/*
 * Builds maps from a font's character codes to UTF-16 units, by two independent routes. One starts
 * from a base encoding and lets the "Differences" override it; the other walks the tokens of the
 * "ToUnicode" stream and acts on its bfchar and bfrange sections. The Latin face supplies the
 * characters for glyph names and for codes without a known base encoding.
 */
#include "testbed/editor/fonts/encoding.h"

#include <charconv>
#include <qpdf/QUtil.hh>
#include <span>

#include "testbed/editor/fonts/face.h"
#include "testbed/editor/pdf/export.h"
#include "testbed/editor/pdf/syntax.h"

namespace editor::fonts {
namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastSimpleCode = 0xFF;
constexpr char16_t kUndefined = 0xFFFD;

// Its glyph names and its built-in encoding are the standard ones.
Face& LatinFace() { return *StandardFace("Helvetica"); }

// "uni20AC" is read as hexadecimal and gives U+20AC; "uniZZZZ" leaves `unit` at 0. Other names go
// through the Latin face, by glyph. ReadSimpleEncoding drops the codes that end up with 0.
char16_t CharacterForName(std::string_view name) {
  if (name.size() == 7 && name.starts_with("uni")) {
    uint16_t unit = 0;
    std::from_chars(name.data() + 3, name.data() + name.size(), unit, 16);
    return unit;
  }
  return LatinFace().CharacterOf(LatinFace().GlyphForName(std::string(name)));
}

char16_t CharacterInBaseEncoding(std::string_view encoding, int code) {
  const std::string byte(1, static_cast<char>(code));
  const auto from_utf8 = [](const std::string& utf8) {
    return pdf::DecodeText(QUtil::utf8_to_utf16(utf8))[0];
  };
  if (encoding == "WinAnsiEncoding") return from_utf8(QUtil::win_ansi_to_utf8(byte));
  if (encoding == "MacRomanEncoding") return from_utf8(QUtil::mac_roman_to_utf8(byte));
  return LatinFace().CharacterOf(LatinFace().GlyphForBuiltInCode(code));
}

// An item without a name sets the code, and each name then takes the next one: `65 /B /C` maps 65
// to B and 66 to C. Names that would fall outside 0 to 255 are skipped.
void ApplyDifferences(const pdf::Array& differences, CharacterMap& characters) {
  int code = 0;
  for (const auto& item : differences.items) {
    const std::string_view name = pdf::BytesOf(item.get());
    if (name.empty()) {
      code = pdf::IntegerOf(item.get());
    } else if (code >= 0 && code <= kLastSimpleCode) {
      characters[code++] = CharacterForName(name);
    }
  }
}

bool IsString(const pdf::Token& token) { return token.getType() == QPDFTokenizer::tt_string; }

int CodeOf(const pdf::Token& token) {
  uint16_t code = 0;
  // Big-endian: the bytes 01 41 give 0x0141. The cast to uint8_t keeps bytes from 0x80 up from
  // being sign-extended over the higher bits.
  for (const char byte : token.getValue()) code = static_cast<uint16_t>(code << 8 | uint8_t(byte));
  return code;
}

void MapRange(int first, int last, const pdf::Token& target, CharacterMap& characters) {
  const std::u16string text = pdf::FromUtf16BigEndian(target.getValue());
  // A ligature's several letters or a surrogate pair do not fit in one char16_t, so such an entry
  // is left out. Otherwise the text counts up with the code: 5 to 7 with target A gives A, B and
  // C.
  if (text.size() != 1) return;
  for (int code = first; code <= last; ++code) {
    characters[code] = static_cast<char16_t>(text[0] + code - first);
  }
}

// Each of these reads the entries of one section and gives the tokens after them.
using Tokens = std::span<const pdf::Token>;

Tokens ReadCharacters(Tokens tokens, CharacterMap& characters) {
  for (; tokens.size() >= 2 && IsString(tokens[0]); tokens = tokens.subspan(2)) {
    MapRange(CodeOf(tokens[0]), CodeOf(tokens[0]), tokens[1], characters);
  }
  return tokens;
}

Tokens ReadRanges(Tokens tokens, CharacterMap& characters) {
  while (tokens.size() >= 3 && IsString(tokens[0])) {
    int code = CodeOf(tokens[0]);
    size_t last = 2;
    if (IsString(tokens[2])) {
      MapRange(code, CodeOf(tokens[1]), tokens[2], characters);
    } else {
      // The array form gives each code its own text: `<05> <06> [<0041> <0042>]` maps 5 to A and 6
      // to B. The number of strings decides where it ends, not the second code. `last` stops on
      // the closing bracket, at index 5 here, which the subspan below also drops.
      for (last = 3; last < tokens.size() && IsString(tokens[last]); ++last, ++code) {
        MapRange(code, code, tokens[last], characters);
      }
    }
    // The minimum matters when the tokens end inside an array, where `last + 1` would lie beyond
    // the span.
    tokens = tokens.subspan(std::min(last + 1, tokens.size()));
  }
  return tokens;
}

}  // namespace

CharacterMap ReadSimpleEncoding(const pdf::Dictionary& font, bool symbolic) {
  const auto* details = pdf::As<pdf::Dictionary>(font.Get("Encoding"));
  const std::string_view base =
      pdf::BytesOf(details ? details->Get("BaseEncoding") : font.Get("Encoding"));
  CharacterMap characters;
  // A symbolic font without a named base gets no Latin defaults, only its "Differences".
  if (!base.empty() || !symbolic) {
    for (int code = kFirstPrintable; code <= kLastSimpleCode; ++code) {
      characters[code] = CharacterInBaseEncoding(base, code);
    }
  }
  if (const auto* differences =
          details ? pdf::As<pdf::Array>(details->Get("Differences")) : nullptr) {
    ApplyDifferences(*differences, characters);
  }
  // Done after the differences, so a code that they give an unknown name is dropped and does not
  // fall back to its base character.
  std::erase_if(characters,
                [](const auto& entry) { return entry.second == 0 || entry.second == kUndefined; });
  return characters;
}

CharacterMap ReadToUnicode(const pdf::Dictionary& font) {
  CharacterMap characters;
  const auto* stream = pdf::As<pdf::Stream>(font.Get("ToUnicode"));
  if (!stream) return characters;
  const std::vector<pdf::Token> all = pdf::Tokenize(pdf::Decode(*stream).value_or(""));
  // The spans point into `all`, which therefore has to outlive the loop. Words other than the two
  // section openers are stepped over.
  for (Tokens tokens = all; !tokens.empty();) {
    const pdf::Token& token = tokens.front();
    tokens = tokens.subspan(1);
    if (token.isWord("beginbfchar")) tokens = ReadCharacters(tokens, characters);
    if (token.isWord("beginbfrange")) tokens = ReadRanges(tokens, characters);
  }
  return characters;
}

}  // namespace editor::fonts
