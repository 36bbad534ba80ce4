// Prints the outline of every glyph of a built-in font, one to a line, as "x y flags" triples.
// Usage: outline_dump FONT-INDEX [WEIGHT]
#include <cstdio>
#include <cstdlib>

#include "graphics/fonts/font_instance.h"
#include "graphics/fonts/font_manager.h"
#include "graphics/graphics_module.h"

int main(int count, char** arguments) {
  const auto program = CKW_FontManager::GetBuiltinFont(count > 1 ? std::atoi(arguments[1]) : -1);
  if (!program) return EXIT_FAILURE;
  KW_CreateGraphicsModule();
  CKW_FontInstance font{KW_GetGraphicsModule()->font_manager()->LoadMemoryFace(*program, 0)};
  CKW_SubstituteFont substitute{.flags = CKW_SubstituteFont::kMultipleMaster};
  if (count > 2) {
    substitute.weight = std::atoi(arguments[2]);
    font.substitute = &substitute;
  }
  for (int glyph = 0; glyph < font.face->num_glyphs; ++glyph) {
    if (const auto path = font.GetGlyphPath(glyph, 0)) {
      for (const auto& [x, y, flags] : path->points()) std::printf("%f %f %d ", x, y, flags);
    }
    std::puts("");
  }
  KW_DestroyGraphicsModule();
}
