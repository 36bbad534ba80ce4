#include "testbed/editor/fonts/system_font.h"

#include <algorithm>

#include "testbed/editor/fonts/truetype_subset.h"
#include "testbed/editor/pdf/syntax.h"

namespace editor::fonts {
namespace {

using pdf::Array;
using pdf::Dictionary;
using pdf::MakeInteger;
using pdf::MakeName;

constexpr int kSymbolicFlag = 1 << 2;
constexpr int kRegularStemWidth = 80;
constexpr size_t kEntriesPerSection = 100;  // The most that a CMap section may hold.

constexpr const char* kCMapStart =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
constexpr const char* kCMapEnd =
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

}  // namespace

std::optional<int> SystemFont::CodeFor(char16_t character) const {
  return face_.GlyphForCharacter(character) != 0 ? std::optional<int>(character) : std::nullopt;
}

std::optional<Glyph> SystemFont::GlyphFor(int code) const {
  const int glyph = code == char16_t(code) ? face_.GlyphForCharacter(char16_t(code)) : 0;
  return glyph != 0 ? std::optional(Glyph{glyph, face_.Advance(glyph)}) : std::nullopt;
}

std::string SystemFont::Encode(int code) {
  used_.insert(static_cast<char16_t>(code));
  return pdf::ToUtf16BigEndian(static_cast<char16_t>(code));
}

void SystemFont::Embed(pdf::Document& document, Dictionary& dictionary) const {
  const std::string name = "SUBSET+" + face_.PostScriptName();
  dictionary.Set("BaseFont", MakeName(name));
  dictionary.Set("Encoding", MakeName("Identity-H"));
  dictionary.Set("ToUnicode", document.AddStream(MakeToUnicode()));
  dictionary.Set("DescendantFonts", std::make_unique<Array>())
      .Add(document.ReferenceTo(document.Add(MakeCidFont(document, name))));
}

std::unique_ptr<Dictionary> SystemFont::MakeCidFont(pdf::Document& document,
                                                    const std::string& name) const {
  auto font = std::make_unique<Dictionary>();
  font->Set("Type", MakeName("Font"));
  font->Set("Subtype", MakeName("CIDFontType2"));
  font->Set("BaseFont", MakeName(name));
  font->Set("FontDescriptor", document.ReferenceTo(document.Add(MakeDescriptor(document, name))));
  Dictionary& system = font->Subdictionary("CIDSystemInfo");
  system.Set("Registry", pdf::MakeString("Adobe"));
  system.Set("Ordering", pdf::MakeString("Identity"));
  system.Set("Supplement", MakeInteger(0));

  Array& widths = font->Set("W", std::make_unique<Array>());
  std::string glyph_of_code(2, '\0');
  for (const char16_t character : used_) {
    const int glyph = face_.GlyphForCharacter(character);
    widths.Add(MakeInteger(character));
    widths.Add(std::make_unique<Array>()).Add(MakeInteger(face_.Advance(glyph)));
    glyph_of_code.resize(2 * size_t{character});
    glyph_of_code += pdf::ToUtf16BigEndian(static_cast<char16_t>(glyph));
  }
  font->Set("CIDToGIDMap", document.AddStream(std::move(glyph_of_code)));
  return font;
}

std::unique_ptr<Dictionary> SystemFont::MakeDescriptor(pdf::Document& document,
                                                       const std::string& name) const {
  auto descriptor = std::make_unique<Dictionary>();
  descriptor->Set("Type", MakeName("FontDescriptor"));
  descriptor->Set("FontName", MakeName(name));
  descriptor->Set("Flags", MakeInteger(kSymbolicFlag));
  descriptor->Set("ItalicAngle", MakeInteger(0));
  descriptor->Set("StemV", MakeInteger(kRegularStemWidth));
  descriptor->Set("Ascent", MakeInteger(face_.Ascent()));
  descriptor->Set("CapHeight", MakeInteger(face_.Ascent()));
  descriptor->Set("Descent", MakeInteger(face_.Descent()));
  Array& box = descriptor->Set("FontBBox", std::make_unique<Array>());
  for (const int edge : face_.BoundingBox()) box.Add(MakeInteger(edge));

  std::set<int> glyphs;
  for (const char16_t character : used_) glyphs.insert(face_.GlyphForCharacter(character));
  auto& file = *pdf::As<pdf::Stream>(
      &descriptor->Set("FontFile2", document.AddStream(SubsetTrueType(face_, std::move(glyphs)))));
  file.dictionary->Set("Length1", MakeInteger(std::ssize(file.data)));
  return descriptor;
}

std::string SystemFont::MakeToUnicode() const {
  std::string cmap = kCMapStart;
  auto next = used_.begin();
  for (size_t left = used_.size(); left > 0;) {
    const size_t count = std::min(left, kEntriesPerSection);
    cmap += std::to_string(count) + " beginbfchar\n";
    for (size_t i = 0; i < count; ++i) {
      const std::string code = pdf::HexOperand(pdf::ToUtf16BigEndian(*next++));
      cmap += code + " " + code + "\n";
    }
    cmap += "endbfchar\n";
    left -= count;
  }
  return cmap + kCMapEnd;
}

}  // namespace editor::fonts
