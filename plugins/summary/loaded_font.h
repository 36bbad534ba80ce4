#pragma once

#include <string>
#include <unordered_map>

#include "plugins/summary/editor.h"

namespace summary {

// A font dictionary as the editor reads it. The editor is asked about each character only once.
class LoadedFont {
 public:
  LoadedFont(PdfDocument document, PdfDictionary dictionary);

  PdfDictionary dictionary() const { return dictionary_; }
  HostFont handle() const { return font_.get(); }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }

  // False for a symbol font, whose codes say nothing about characters, and for one without height.
  bool SuitsRunningText() const { return maps_unicode_ && ascent_ > descent_; }
  bool CanShow(char16_t character) { return GlyphFor(character).present; }
  int Advance(char16_t character) { return GlyphFor(character).advance; }
  // The character's bytes in a string operand; empty when it has no code.
  const std::string& Encode(char16_t character) { return GlyphFor(character).bytes; }

 private:
  struct Glyph {
    bool present = false;
    int advance = 0;
    std::string bytes;
  };

  const Glyph& GlyphFor(char16_t character);
  Glyph LookUp(char16_t character) const;

  PdfDictionary dictionary_;
  Owned<HostFont> font_;
  bool maps_unicode_;
  int ascent_;
  int descent_;
  std::unordered_map<char16_t, Glyph> glyphs_;
};

}  // namespace summary
