/*
 * Wraps FreeType faces and picks installed font files to stand for standard and Windows fonts.
 * Faces from the font folder are loaded on first use and kept until the program ends, while those
 * made by FromBytes belong to the caller. The lookups share one piece of state, the charmap
 * selected in the FreeType face, so each lookup by character or code selects the one it needs
 * first. Metrics are read unscaled, in font units, and converted by Scale.
 */
#include "testbed/editor/fonts/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <stdexcept>

#include "tests/support/places.h"

namespace editor::fonts {
namespace {

constexpr int kArabicCharset = 178;
constexpr int kThaiCharset = 222;
constexpr int kSymbolArea = 0xF000;  // Where symbolic TrueType fonts keep their codes.

constexpr std::pair<std::string_view, std::string_view> kStandardFiles[] = {
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"Symbol", "StandardSymbolsPS"},
    {"ZapfDingbats", "D050000L"},
};

constexpr std::u16string_view kEastAsianFaces[] = {u"MS Gothic", u"Batang", u"SimSun", u"MingLiU"};

FT_Library Library() {
  // Created on the first call. If the start fails, the exception leaves the static uninitialised,
  // and the next call tries again.
  static const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) throw std::runtime_error("FreeType did not start");
    return decltype(library)(created, FT_Done_FreeType);
  }();
  return library.get();
}

}  // namespace

void Face::Closer::operator()(FT_Face face) const { FT_Done_Face(face); }

std::unique_ptr<Face> Face::FromBytes(std::string bytes) {
  // The bytes move to their final place before FreeType sees them, because it reads from this
  // buffer without copying it. `bytes_` is declared before `face_`, so the face is closed before
  // its buffer goes.
  std::unique_ptr<Face> result(new Face(std::move(bytes)));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(result->bytes_.data()),
                         static_cast<FT_Long>(result->bytes_.size()), 0, &face) != 0) {
    return nullptr;
  }
  // Owned from here on, so a face rejected below is closed too. A face with 0 units per em has no
  // scalable outlines, and Scale would divide by that 0.
  result->face_.reset(face);
  return face->units_per_EM != 0 ? std::move(result) : nullptr;
}

Face& Face::Installed(std::string_view relative_path) {
  Library();  // Made before the faces, so that it outlives them.
  static std::map<std::string, std::unique_ptr<Face>> faces;
  const std::string path = EDITOR_FONT_FOLDER "/" + std::string(relative_path);
  // A failed load leaves a null entry, so a later call tries the file again. The faces are held by
  // pointer and never removed, so the references given out stay valid.
  std::unique_ptr<Face>& face = faces[path];
  if (!face) face = FromBytes(test::ReadBytes(path));
  if (!face) throw std::runtime_error("the font " + path + " cannot be read");
  return *face;
}

int Face::GlyphForCharacter(char16_t character) const {
  if (FT_Select_Charmap(face_.get(), FT_ENCODING_UNICODE) != 0) return 0;
  return static_cast<int>(FT_Get_Char_Index(face_.get(), character));
}

int Face::GlyphForName(const std::string& name) const {
  return static_cast<int>(FT_Get_Name_Index(face_.get(), name.c_str()));
}

// The first of these charmaps that the font has decides, even if it lacks the code. Where the code
// itself finds nothing, it is looked up in the symbol area: 0x41 is tried again as 0xF041.
int Face::GlyphForBuiltInCode(int code) const {
  for (const FT_Encoding encoding : {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD,
                                     FT_ENCODING_MS_SYMBOL, FT_ENCODING_APPLE_ROMAN}) {
    if (FT_Select_Charmap(face_.get(), encoding) != 0) continue;
    const FT_UInt glyph = FT_Get_Char_Index(face_.get(), code);
    return static_cast<int>(glyph ? glyph : FT_Get_Char_Index(face_.get(), kSymbolArea + code));
  }
  return 0;
}

// Builds the reverse of the Unicode charmap on the first call. FreeType lists characters in
// ascending order and emplace keeps the first, so a glyph shared by U+0020 and U+00A0 counts as
// U+0020. The walk ends at index 0, or beyond what a char16_t can hold.
char16_t Face::CharacterOf(int glyph) {
  if (!characters_) {
    characters_.emplace();
    FT_Select_Charmap(face_.get(), FT_ENCODING_UNICODE);
    FT_UInt index = 0;
    for (FT_ULong character = FT_Get_First_Char(face_.get(), &index);
         index != 0 && character <= 0xFFFF;
         character = FT_Get_Next_Char(face_.get(), character, &index)) {
      characters_->emplace(index, static_cast<char16_t>(character));
    }
  }
  const auto found = characters_->find(glyph);
  return found == characters_->end() ? u'\0' : found->second;
}

bool Face::HasOutline(int glyph) const {
  return FT_Load_Glyph(face_.get(), glyph, FT_LOAD_NO_SCALE) == 0 &&
         face_->glyph->outline.n_points > 0;
}

int Face::Advance(int glyph) const {
  FT_Fixed advance = 0;
  FT_Get_Advance(face_.get(), glyph, FT_LOAD_NO_SCALE, &advance);
  return Scale(advance);
}

// The descender is negative, so this is the line height less the part below the baseline: with
// 1000 units per em, a height of 1200 and a descender of -200 give 1000. Ascent minus descent is
// thus the full line height, up to rounding.
int Face::Ascent() const { return Scale(face_->height + face_->descender); }

int Face::Descent() const { return Scale(face_->descender); }

std::array<int, 4> Face::BoundingBox() const {
  const FT_BBox& box = face_->bbox;
  return {Scale(box.xMin), Scale(box.yMin), Scale(box.xMax), Scale(box.yMax)};
}

std::string Face::PostScriptName() const {
  const char* name = FT_Get_Postscript_Name(face_.get());
  return name ? name : "Unnamed";
}

// `tag` needs at least four characters. The first call, without a buffer, only asks for the size;
// the second fills the string.
std::string Face::Table(std::string_view tag) const {
  const FT_ULong id = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
  FT_ULong size = 0;
  if (FT_Load_Sfnt_Table(face_.get(), id, 0, nullptr, &size) != 0) return {};
  std::string table(size, '\0');
  FT_Load_Sfnt_Table(face_.get(), id, 0, reinterpret_cast<FT_Byte*>(table.data()), &size);
  return table;
}

// With 2048 units per em, 1024 gives 500 and -434 gives -212, rounded to the nearest.
int Face::Scale(long font_units) const {
  return static_cast<int>(std::lround(1000.0 * font_units / face_->units_per_EM));
}

Face* StandardFace(std::string_view name) {
  for (const auto& [standard_name, file] : kStandardFiles) {
    if (name == standard_name) {
      return &Face::Installed("opentype/urw-base35/" + std::string(file) + ".otf");
    }
  }
  return nullptr;
}

bool IsSymbolicStandardFont(std::string_view name) {
  return name == "Symbol" || name == "ZapfDingbats";
}

// The name is compared exactly and goes before the charset, so MS Gothic gets the East Asian face
// whatever its charset is.
Face& SystemFace(std::u16string_view face_name, int charset) {
  for (const std::u16string_view east_asian : kEastAsianFaces) {
    if (face_name == east_asian) return Face::Installed("truetype/wqy/wqy-microhei.ttc");
  }
  if (charset == kArabicCharset) return Face::Installed("truetype/dejavu/DejaVuSans.ttf");
  if (charset == kThaiCharset) return Face::Installed("truetype/tlwg/Loma.ttf");
  return Face::Installed("truetype/liberation2/LiberationSans-Regular.ttf");
}

}  // namespace editor::fonts
