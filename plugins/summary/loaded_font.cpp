/*
 * Loads a font through the editor and caches, for each character, whether it can be shown, its
 * width and its bytes. Misses are cached too.
 */
#include "plugins/summary/loaded_font.h"

#include <algorithm>

namespace summary {
namespace {

// In a font that does not map Unicode, the characters below this are their own codes.
constexpr char16_t kDirectCodeLimit = 255;
constexpr int kCodeBufferSize = 256;

}  // namespace

// `font_` must stay declared before the three values read through `handle()`, which need it
// loaded.
LoadedFont::LoadedFont(PdfDocument document, PdfDictionary dictionary)
    : dictionary_(dictionary),
      font_(HostFont_Load(document, dictionary)),
      maps_unicode_(HostFont_MapsUnicode(handle())),
      ascent_(HostFont_GetAscent(handle())),
      descent_(HostFont_GetDescent(handle())) {}

const LoadedFont::Glyph& LoadedFont::GlyphFor(char16_t character) {
  const auto [entry, is_new] = glyphs_.try_emplace(character);
  // Without a loaded font the glyph stays absent, with no width or bytes.
  if (is_new && font_) entry->second = LookUp(character);
  return entry->second;
}

LoadedFont::Glyph LoadedFont::LookUp(char16_t character) const {
  int code = character < kDirectCodeLimit ? character : kNoCode;
  if (maps_unicode_) code = HostFont_CharCodeFromUnicode(handle(), character);
  if (code == kNoCode) return {};

  char bytes[kCodeBufferSize] = {};
  const int size = code == 0 ? 0 : HostFont_EncodeCode(handle(), code, bytes);
  // Fonts that do not map Unicode count every direct code as present; the others must also have a
  // glyph.
  return {.present = !maps_unicode_ || HostFont_GetGlyphIndex(handle(), code) != kNoGlyph,
          .advance = HostFont_GetCharWidth(handle(), code),
          .bytes = std::string(bytes, std::clamp(size, 0, kCodeBufferSize))};
}

}  // namespace summary
