#include "testbed/editor/fonts/font_store.h"

namespace editor::fonts {

std::unique_ptr<LoadedFont> FontStore::Load(pdf::Dictionary& dictionary) {
  if (pdf::BytesOf(dictionary.Get("Subtype")).empty()) return nullptr;
  std::unique_ptr<Font>& font = by_serial_[dictionary.serial];
  if (!font) font = ReadFont(dictionary);
  return std::make_unique<LoadedFont>(dictionary, *font);
}

LoadedFont* FontStore::AddStandardFont(const std::string& name) {
  std::unique_ptr<LoadedFont>& added = standard_fonts_[name];
  if (!added && StandardFace(name)) {
    pdf::Dictionary& dictionary = AddFontDictionary("Type1");
    dictionary.Set("BaseFont", pdf::MakeName(name));
    if (!IsSymbolicStandardFont(name)) dictionary.Set("Encoding", pdf::MakeName("WinAnsiEncoding"));
    added = Load(dictionary);
  }
  return added.get();
}

LoadedFont& FontStore::AddSystemFont(const Face& face) {
  std::unique_ptr<LoadedFont>& added = system_fonts_[&face];
  if (!added) {
    pdf::Dictionary& dictionary = AddFontDictionary("Type0");
    by_serial_[dictionary.serial] = std::make_unique<SystemFont>(face);
    added = Load(dictionary);
  }
  return *added;
}

void FontStore::EmbedSystemFonts() {
  for (const auto& [face, added] : system_fonts_) {
    static_cast<SystemFont&>(added->font).Embed(document_, added->dictionary);
  }
}

pdf::Dictionary& FontStore::AddFontDictionary(const char* subtype) {
  pdf::Dictionary& dictionary = document_.Add(std::make_unique<pdf::Dictionary>());
  dictionary.Set("Type", pdf::MakeName("Font"));
  dictionary.Set("Subtype", pdf::MakeName(subtype));
  return dictionary;
}

}  // namespace editor::fonts
