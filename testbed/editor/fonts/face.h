// A font program, read by FreeType. Metrics are in thousandths of the font size.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;

namespace editor::fonts {

class Face {
 public:
  // Null when the bytes are no scalable font.
  static std::unique_ptr<Face> FromBytes(std::string bytes);
  // One of the font packages' files, by its path under the font folder. It is read once and kept.
  // Throws when it is not installed.
  static Face& Installed(std::string_view relative_path);

  // Each gives 0 where the font has no such glyph.
  int GlyphForCharacter(char16_t character) const;
  int GlyphForName(const std::string& name) const;
  int GlyphForBuiltInCode(int code) const;

  // The character of a glyph; 0 for none.
  char16_t CharacterOf(int glyph);

  // False for a blank, and for a glyph that subsetting has emptied.
  bool HasOutline(int glyph) const;
  int Advance(int glyph) const;
  // Includes the gap that the font asks for between lines.
  int Ascent() const;
  int Descent() const;
  std::array<int, 4> BoundingBox() const;
  std::string PostScriptName() const;
  // A table of a TrueType font; empty when missing.
  std::string Table(std::string_view tag) const;

 private:
  struct Closer {
    void operator()(FT_FaceRec_* face) const;
  };

  explicit Face(std::string bytes) : bytes_(std::move(bytes)) {}
  int Scale(long font_units) const;

  std::string bytes_;  // Read by face_ for as long as it lives.
  std::unique_ptr<FT_FaceRec_, Closer> face_;
  std::optional<std::unordered_map<int, char16_t>> characters_;
};

// The installed face with the metrics of one of the 14 standard fonts; null for another name.
Face* StandardFace(std::string_view name);
bool IsSymbolicStandardFont(std::string_view name);

// The installed face that stands in for a Windows font.
Face& SystemFace(std::u16string_view face_name, int charset);

}  // namespace editor::fonts
