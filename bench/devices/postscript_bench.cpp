// Whether the cost of a glyph stays the same however many the page already has.
#include <algorithm>
#include <vector>

#include "bench/support/measure.h"
#include "graphics/fonts/font_manager.h"
#include "graphics/graphics_module.h"
#include "graphics/postscript/ps_generator.h"

namespace {

constexpr int kSerifFont = 8;
constexpr int kGlyphsPerFont = 200;
constexpr int kFirstInkedGlyph = 2;

struct GlyphCounter final : IKW_PSOutput {
  void WriteText(std::string_view text) override {
    // Each call's text is searched by itself, and the search goes on one character after a match.
    // Every match counts as one defined glyph.
    for (size_t at = 0; (at = text.find(" put\n", at)) != text.npos; ++at) ++definitions;
  }

  int definitions = 0;
};

// Every font has a weight of its own, so each glyph is loaded and defined anew.
void PrintDistinctGlyphs(FT_Face face, int count) {
  // A single run of 200 glyphs, 6 units apart, serves all fonts; only the font changes from one
  // DrawGlyphs call to the next.
  std::vector<GlyphPosition> run;
  for (int index = 0; index < kGlyphsPerFont; ++index) {
    run.push_back({kFirstInkedGlyph + index, index * 6.0f, 0});
  }
  // Sized once and not resized afterwards, because each font keeps the address of its substitute:
  // 20,000 glyphs make 100 fonts.
  std::vector<CKW_SubstituteFont> substitutes(count / kGlyphsPerFont);
  std::vector<CKW_FontInstance> fonts(substitutes.size());
  CKW_FaceCacheMap caches;
  GlyphCounter output;
  CKW_PSGenerator generator;
  generator.Init(output, 3, 2400, 3300, false);
  for (size_t index = 0; index < fonts.size(); ++index) {
    substitutes[index].weight = kBoldWeight + 16 * static_cast<int>(index);
    fonts[index] = {face, &substitutes[index]};
    generator.DrawGlyphs(run, fonts[index], &caches, nullptr, 12, kOpaqueBlack, {});
  }
  // Up to one glyph in a hundred may be missing, so 20,000 need at least 19,800 definitions.
  bench::Require(output.definitions >= count * 99 / 100, "glyphs are missing");
}

}  // namespace

int main() {
  KW_CreateGraphicsModule();
  const FT_Face face = KW_GetGraphicsModule()->font_manager()->LoadMemoryFace(
      *CKW_FontManager::GetBuiltinFont(kSerifFont), 0);
  // Our own code stands on both sides, with 100 fonts against 10. At a constant cost per glyph the
  // first takes ten times as long as the second.
  bench::Compare(
      "postscript-text-scaling", [&] { PrintDistinctGlyphs(face, 20000); },
      [&] { PrintDistinctGlyphs(face, 2000); }, 7, 10);
  KW_DestroyGraphicsModule();
}
