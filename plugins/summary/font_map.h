#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plugins/summary/charsets.h"
#include "plugins/summary/editor.h"
#include "plugins/summary/loaded_font.h"
#include "plugins/summary/object_copy.h"
#include "plugins/summary/text/variable_text.h"

namespace summary {

// Finds a font for every character of a summary and enters it in the resources of the page being
// written. In order of preference: the title font where that is asked for, a font already in use,
// one of the comment's own, one made earlier, a new one for the character's script.
class CNW_FontMap final : public text::IPDF_VariableText_Provider {
 public:
  CNW_FontMap(PdfDocument source, PdfDocument summary);

  // Says whose text (null for the summary's own) goes on which page. Font indexes hold until the
  // target changes; index 0 is always the title font.
  void SetFontTarget(PdfDictionary annotation, PdfDictionary page);
  void SetPreferTitleFont(bool prefer) { prefer_title_font_ = prefer; }

  int32_t GetGlyphAdvance(int32_t font_index, char16_t character, int32_t word_style) override;
  int32_t GetFontAscender(int32_t font_index) override;
  int32_t GetFontDescender(int32_t font_index) override;
  int32_t ChooseFontIndex(char16_t character, int32_t charset, int32_t preferred_index) override;
  bool IsWesternChar(char16_t character) override;
  int32_t DefaultFontIndex() override { return kTitleFontIndex; }

  // These give nothing for an index that names no font.
  std::string_view GetEntryResourceName(int32_t font_index) const;
  HostFont GetEntryFont(int32_t font_index) const;
  std::string_view EncodeCharForEntry(int32_t font_index, char16_t character) const;

 private:
  static constexpr int32_t kTitleFontIndex = 0;

  // A font and its key, actual or wanted, in a page's resources.
  struct NamedFont {
    LoadedFont* font = nullptr;
    std::string name;
  };

  LoadedFont& Load(PdfDocument document, PdfDictionary dictionary);
  void ClearFontEntries();
  int32_t AddFontEntry(NamedFont font);
  LoadedFont* FontAt(int32_t font_index) const;
  int32_t FindEntryForChar(char16_t character) const;
  std::optional<NamedFont> FindAppearanceFont(char16_t character);
  std::vector<NamedFont> ListAppearanceFonts();
  LoadedFont& CopyOf(const LoadedFont& source_font);
  std::optional<NamedFont> FindCandidateFont(char16_t character) const;
  std::optional<NamedFont> CreateFontForChar(char16_t character, Charset requested);
  // A script's font is tried out in a scratch document first, and made in the summary only when
  // it shows a character there. Either font is null when none can be made.
  struct ScriptFont {
    LoadedFont* trial = nullptr;
    NamedFont made;
  };
  ScriptFont& FontForCharset(Charset charset);
  LoadedFont* AddFont(PdfDocument document, Charset charset);
  void AddFontResource(NamedFont& font);

  PdfDocument source_;
  PdfDocument summary_;
  bool prefer_title_font_ = false;

  // Kept for the whole run; the scratch document outlives the fonts loaded from it.
  Owned<PdfDocument> trials_;
  std::unordered_map<PdfDictionary, LoadedFont> loaded_;
  std::unordered_map<PdfDictionary, PdfDictionary> copied_annotation_fonts_;
  ObjectMap copied_objects_;
  std::map<Charset, ScriptFont> charset_fonts_;
  std::vector<NamedFont> candidates_;
  LoadedFont& title_font_;

  // Kept while the target stays.
  PdfDictionary annotation_ = nullptr;
  PdfDictionary page_ = nullptr;
  std::vector<NamedFont> entries_;
  bool title_font_on_page_ = false;
  std::optional<std::vector<NamedFont>> appearance_fonts_;
};

}  // namespace summary
