#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lock.h"
#include "graphics/fonts/builtin/font_programs.h"
#include "graphics/fonts/font_names.h"
#include "graphics/fonts/substitute_font.h"
#include "graphics/fonts/system_font_info.h"

class CKW_FontManager;

// A font as a document asks for it.
struct FontRequest {
  // The font descriptor flags of ISO 32000, 9.8.2, and one of our own.
  enum Flags : int32_t {
    kFixedPitch = 0x01,
    kSerif = 0x02,
    kSymbolic = 0x04,
    kScript = 0x08,
    kItalic = 0x40,
    kHasWeightAndAngle = 0x80000,
  };

  std::string name;
  bool true_type = false;
  int32_t flags = 0;
  int32_t weight = 0;
  int32_t italic_angle = 0;
  int32_t code_page = 0;
};

class IKW_FontMapper : public CKW_LockObject {
 public:
  virtual ~IKW_FontMapper() = default;

  // The face to draw the font with, owned by the font manager, or null. `substitute` receives what
  // was chosen and what remains to be simulated.
  virtual FT_Face ChooseSubstituteFont(const FontRequest& request,
                                       CKW_SubstituteFont& substitute) = 0;
};

Charset KW_CodePageToCharset(int code_page);

// Chooses among the installed fonts first and the built-in ones last. Its lock is held for a whole
// choice, so the system font information is never used by two threads at once.
class CKW_FontMapper final : public IKW_FontMapper {
 public:
  explicit CKW_FontMapper(CKW_FontManager& manager) : manager_(manager) {}

  // Replaces the source of installed fonts; null is ignored.
  void SetSystemFontInfo(UniqueSystemFontInfo info);

  FT_Face ChooseSubstituteFont(const FontRequest& request, CKW_SubstituteFont& substitute) override;

  // Called back by the system font information while it enumerates.
  void AddInstalledFont(const std::string& name, Charset charset);

  // The last installed font whose own or PostScript name normalises to the given one; else empty.
  std::string FindInstalledFont(std::string_view normalized_name);

  // The first font enumerated so far whose own or PostScript name begins so; else empty.
  std::string FindInstalledFontByPrefix(std::string_view prefix) const;

  // The standard font if one is given, else a font with axes that can take any weight and width.
  FT_Face UseBuiltinFont(CKW_SubstituteFont& substitute, std::optional<StandardTextFont> standard,
                         int italic_angle, int weight, int pitch_and_family);

 private:
  struct InstalledFont {
    std::string name;
    std::string postscript_name;  // Only for a font with a localised name.
  };
  struct Search;
  class SystemFont;

  FT_Face BuiltinFace(int index);
  FT_Face UseSymbolFont(CKW_SubstituteFont& substitute, int index, std::string_view family);
  void LookAmongInstalledFonts(Search& search, std::string_view name);
  FT_Face UseFallback(const FontRequest& request, Search& search, CKW_SubstituteFont& substitute);
  FT_Face UseSystemFont(const SystemFont& font, const Search& search,
                        CKW_SubstituteFont& substitute);
  FT_Face LoadCollectionFace(const SystemFont& font, uint32_t collection_size);
  FT_Face LoadSingleFace(const SystemFont& font, std::string_view name, const Search& search);
  std::optional<std::string> GetPostScriptName(const std::string& name);
  void EnsureFontsEnumerated();

  CKW_FontManager& manager_;
  std::vector<InstalledFont> installed_fonts_;
  std::map<Charset, std::string> first_font_of_charset_;
  std::array<FT_Face, kBuiltinFontCount> builtin_faces_{};
  bool enumerated_ = false;
  UniqueSystemFontInfo system_;
};
