#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "core/text_buffer.h"
#include "graphics/device/drawing_arguments.h"
#include "graphics/fonts/glyph_cache.h"

// The Type 3 fonts that a printer has been sent, /X0, /X1 and so on. Each takes the next 256
// glyphs that are drawn, from whatever font. A font is known by its address; a glyph by its index
// and, in a font with axes, which gives each width an outline of its own, by the width it is
// wanted at.
class Type3Fonts {
 public:
  struct Code {
    int32_t font_number = 0;
    uint8_t character = 0;
  };

  // The code that shows the glyph. What the printer needs for a new one is added to `definitions`.
  // Nothing if memory runs out.
  std::optional<Code> LookupType3Glyph(CKW_GlyphOutlineCache& outlines,
                                       const CKW_FontInstance& font, const GlyphPosition& glyph,
                                       CKW_ByteTextBuffer& definitions);

  // For when the printer no longer has the fonts. Their numbers are not used again.
  void Forget();

 private:
  struct Entry {
    std::optional<CKW_AffineMatrix> adjustment;
    Code code;
  };

  // Entries with one key stay in the order in which they came.
  std::multimap<std::tuple<const CKW_FontInstance*, int32_t, int32_t>, Entry> entries_;
  Code next_;
};
