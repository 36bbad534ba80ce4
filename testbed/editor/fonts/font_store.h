// The fonts of one document: each dictionary is read once, and each face added once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "testbed/editor/fonts/system_font.h"

namespace editor::fonts {

// What a HostFont stands for.
struct LoadedFont : Resource {
  using Handle = host::HostFont;
  LoadedFont(pdf::Dictionary& font_dictionary, Font& meaning)
      : dictionary(font_dictionary), font(meaning) {}

  pdf::Dictionary& dictionary;
  Font& font;
};

class FontStore {
 public:
  explicit FontStore(pdf::Document& document) : document_(document) {}

  // Null when the dictionary is no font.
  std::unique_ptr<LoadedFont> Load(pdf::Dictionary& dictionary);
  // Text fonts get WinAnsiEncoding. Null for a name that is not one of the 14.
  LoadedFont* AddStandardFont(const std::string& name);
  LoadedFont& AddSystemFont(const Face& face);

  // Completes the dictionaries of the system fonts; due before each save.
  void EmbedSystemFonts();

 private:
  pdf::Dictionary& AddFontDictionary(const char* subtype);

  pdf::Document& document_;
  std::unordered_map<uint64_t, std::unique_ptr<Font>> by_serial_;
  std::map<std::string, std::unique_ptr<LoadedFont>> standard_fonts_;
  std::map<const Face*, std::unique_ptr<LoadedFont>> system_fonts_;
};

}  // namespace editor::fonts
