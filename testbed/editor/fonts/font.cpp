/*
 * Turns a PDF font dictionary into tables that answer which code shows a character, and which
 * glyph and width a code has. ReadFont chooses a substitute face and a reader by the font's
 * subtype and name; the reader joins the character map with widths and glyphs and fills a
 * TableFont. In simple and composite fonts, codes whose glyph is found to be missing or emptied
 * are left out, so a lookup that finds nothing means that the font cannot show the character.
 */
#include "testbed/editor/fonts/font.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "testbed/editor/fonts/encoding.h"
#include "testbed/editor/fonts/face.h"
#include "testbed/editor/pdf/export.h"
#include "testbed/editor/pdf/syntax.h"

namespace editor::fonts {
namespace {

using pdf::Array;
using pdf::As;
using pdf::Dictionary;
using pdf::IntegerOf;

constexpr int kSymbolicFlag = 1 << 2;
constexpr int kSimpleCodeCount = 0x100;
constexpr int kLastCid = 0xFFFF;
constexpr int kDefaultCidWidth = 1000;
constexpr int kLargestMetric = 10000;

struct TableFont : Font {
  bool MapsUnicode() const override { return maps_unicode; }
  std::optional<int> CodeFor(char16_t character) const override { return Find(codes, character); }
  std::optional<Glyph> GlyphFor(int code) const override { return Find(glyphs, code); }
  // Code 0x0141 becomes the bytes 01 41 in a two-byte font; otherwise the code is written as one
  // byte.
  std::string Encode(int code) override {
    return two_byte_codes ? pdf::ToUtf16BigEndian(static_cast<char16_t>(code))
                          : std::string(1, static_cast<char>(code));
  }
  LineMetrics Metrics() const override { return metrics; }

  // The first entry wins. The readers add codes in ascending order, so a character that has
  // several codes is written with the lowest, while each code keeps its glyph.
  void Add(int code, char16_t character, Glyph glyph) {
    codes.emplace(character, code);
    glyphs.emplace(code, glyph);
  }

  template <class Map>
  static std::optional<typename Map::mapped_type> Find(const Map& map, typename Map::key_type key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
  }

  bool maps_unicode = true;
  bool two_byte_codes = false;
  std::unordered_map<char16_t, int> codes;
  std::unordered_map<int, Glyph> glyphs;
  LineMetrics metrics;
};

pdf::Object* DescriptorEntry(const Dictionary& font, std::string_view key) {
  const auto* descriptor = As<Dictionary>(font.Get("FontDescriptor"));
  return descriptor ? descriptor->Get(key) : nullptr;
}

std::string DecodedBytes(pdf::Object* object) {
  const auto* stream = As<pdf::Stream>(object);
  return stream ? pdf::Decode(*stream).value_or("") : "";
}

// The first key present decides: if its font program cannot be read, the result is null and the
// other keys are not tried.
std::unique_ptr<Face> EmbeddedFace(const Dictionary& font) {
  for (const char* key : {"FontFile", "FontFile2", "FontFile3"}) {
    if (pdf::Object* file = DescriptorEntry(font, key)) return Face::FromBytes(DecodedBytes(file));
  }
  return nullptr;
}

// The limit keeps damaged numbers within a range where negating them or taking std::abs cannot
// overflow.
int MetricOf(pdf::Object* number) {
  return std::clamp(IntegerOf(number), -kLargestMetric, kLargestMetric);
}

LineMetrics ReadMetrics(const Dictionary& font, const Face& substitute) {
  const int ascent = MetricOf(DescriptorEntry(font, "Ascent"));
  // Without a positive ascent both values come from the substitute, so that they belong together.
  // Below, the sign of the descent is evened out, since 212 and -212 both mean -212.
  if (ascent <= 0) return {substitute.Ascent(), substitute.Descent()};
  return {ascent, -std::abs(MetricOf(DescriptorEntry(font, "Descent")))};
}

// Only a space may be blank. Any other glyph without an outline counts as missing, as subsetting
// can leave a glyph's number in place but empty it.
bool Shows(const Face& face, int glyph, char16_t character) {
  return glyph != 0 && (character == u' ' || face.HasOutline(glyph));
}

// The installed symbol fonts list their codes as if these were characters.
void ReadSymbolFont(const Face& face, TableFont& font) {
  font.maps_unicode = false;
  for (int code = 0; code < kSimpleCodeCount; ++code) {
    if (const int glyph = face.GlyphForCharacter(static_cast<char16_t>(code))) {
      // Only `glyphs` is filled, so CodeFor finds nothing in such a font.
      font.glyphs[code] = {glyph, face.Advance(glyph)};
    }
  }
}

void ReadSimpleFont(const Dictionary& dictionary, const Face& substitute, TableFont& font) {
  CharacterMap characters = ReadToUnicode(dictionary);
  // merge adds only the codes that are not there yet, so "ToUnicode" takes precedence over the
  // encoding.
  characters.merge(ReadSimpleEncoding(
      dictionary, (IntegerOf(DescriptorEntry(dictionary, "Flags")) & kSymbolicFlag) != 0));
  const std::unique_ptr<Face> embedded = EmbeddedFace(dictionary);
  const Face& face = embedded ? *embedded : substitute;
  const auto* widths = As<Array>(dictionary.Get("Widths"));
  // Unsigned, so that a code below "FirstChar" wraps to an index far past the end. With a
  // "FirstChar" of 32, code 65 reads entry 33.
  const auto first_code = static_cast<size_t>(IntegerOf(dictionary.Get("FirstChar")));

  for (const auto& [code, character] : characters) {
    // The map is sorted, so all later codes are too large as well; "ToUnicode" can hold two-byte
    // ones.
    if (code >= kSimpleCodeCount) break;
    int glyph = face.GlyphForCharacter(character);
    // Subsets often lack a Unicode charmap. The code is tried only on the embedded face, as it
    // says nothing about the substitute's own encoding.
    if (glyph == 0 && embedded) glyph = face.GlyphForBuiltInCode(code);
    const int width = widths ? MetricOf(widths->At(code - first_code)) : face.Advance(glyph);
    const bool shown = embedded ? Shows(face, glyph, character) : glyph != 0;
    if (shown && width > 0) font.Add(code, character, {glyph, width});
  }
}

// "W" holds runs of two forms: `first [w w ...]` and `first last w`.
std::unordered_map<int, int> ReadCidWidths(const Array* runs) {
  std::unordered_map<int, int> widths;
  // `5 [500 600]` sets CID 5 to 500 and 6 to 600 and takes two items; `10 12 700` sets 10, 11 and
  // 12 to 700 and takes three. Capping `last` bounds the loop however large the number in the file
  // is.
  for (size_t at = 0; runs && at + 1 < runs->items.size();) {
    int cid = std::clamp(IntegerOf(runs->At(at)), 0, kLastCid);
    if (const auto* list = As<Array>(runs->At(at + 1))) {
      for (const auto& width : list->items) widths[cid++] = MetricOf(width.get());
      at += 2;
    } else {
      const int last = std::min(IntegerOf(runs->At(at + 1)), kLastCid);
      for (; cid <= last; ++cid) widths[cid] = MetricOf(runs->At(at + 2));
      at += 3;
    }
  }
  return widths;
}

void ReadCompositeFont(const Dictionary& dictionary, const Face& substitute, TableFont& font) {
  // Set before the early return, so that even a font left without entries encodes in two bytes.
  font.two_byte_codes = true;
  const auto* descendants = As<Array>(dictionary.Get("DescendantFonts"));
  const auto* cid_font = descendants ? As<Dictionary>(descendants->At(0)) : nullptr;
  // With Identity-H a code is its own CID, which lets the loop below use the codes of "ToUnicode"
  // as CIDs.
  if (!cid_font || pdf::BytesOf(dictionary.Get("Encoding")) != "Identity-H") return;

  font.metrics = ReadMetrics(*cid_font, substitute);
  const auto widths = ReadCidWidths(As<Array>(cid_font->Get("W")));
  const int default_width = cid_font->Get("DW") ? MetricOf(cid_font->Get("DW")) : kDefaultCidWidth;
  const std::unique_ptr<Face> truetype =
      Face::FromBytes(DecodedBytes(DescriptorEntry(*cid_font, "FontFile2")));
  // The map stream holds one big-endian 16-bit glyph number for each CID, the same layout as
  // UTF-16, so the text reader serves here: 00 00 00 07 maps CID 1 to glyph 7. When the entry is
  // no stream the string is empty, and the CID is the glyph.
  const std::u16string glyph_of_cid =
      pdf::FromUtf16BigEndian(DecodedBytes(cid_font->Get("CIDToGIDMap")));

  for (const auto& [cid, character] : ReadToUnicode(dictionary)) {
    int glyph = cid;
    if (!glyph_of_cid.empty()) glyph = cid < std::ssize(glyph_of_cid) ? glyph_of_cid[cid] : 0;
    // Without a readable TrueType program there is nothing to check against, and the character is
    // taken as present.
    if (truetype && !Shows(*truetype, glyph, character)) continue;
    font.Add(cid, character, {glyph, TableFont::Find(widths, cid).value_or(default_width)});
  }
}

}  // namespace

std::unique_ptr<Font> ReadFont(const Dictionary& dictionary) {
  const std::string_view subtype = pdf::BytesOf(dictionary.Get("Subtype"));
  const std::string_view name = pdf::BytesOf(dictionary.Get("BaseFont"));
  const Face* standard = StandardFace(name);
  const Face& substitute = standard ? *standard : *StandardFace("Helvetica");

  auto font = std::make_unique<TableFont>();
  // A composite font replaces these with the metrics of its descendant, which has a descriptor of
  // its own.
  font->metrics = ReadMetrics(dictionary, substitute);
  if (subtype == "Type0") {
    // The symbol fonts are tested by name before the simple subtypes, which would otherwise claim
    // them. A subtype that matches no branch yields a font with metrics but empty tables, not
    // null.
    ReadCompositeFont(dictionary, substitute, *font);
  } else if (IsSymbolicStandardFont(name)) {
    ReadSymbolFont(substitute, *font);
  } else if (subtype == "Type1" || subtype == "MMType1" || subtype == "TrueType") {
    ReadSimpleFont(dictionary, substitute, *font);
  }
  return font;
}

}  // namespace editor::fonts
