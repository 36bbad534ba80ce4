#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>

#include "graphics/fonts/substitute_font.h"
#include "graphics/path/path_point_list.h"

// The size at which every face is loaded; outlines are then scaled to one em.
inline constexpr int kFacePixelsPerEm = 64;

// A font as the drawing code uses it. It owns neither the face nor the substitute.
struct CKW_FontInstance {
  // The glyph's outline in ems, slanted and emboldened as the substitute asks. A font with axes is
  // also made `wanted_width` thousandths of an em wide, unless that is 0. Null for a glyph without
  // an outline. Needs the graphics module, whose engine lock it takes.
  std::unique_ptr<CKW_PathPointList> GetGlyphPath(int32_t glyph_index, int32_t wanted_width) const;
  // Whether the outline's shape follows the width that a glyph is wanted at.
  bool HasAxes() const {
    return substitute && (substitute->flags & CKW_SubstituteFont::kMultipleMaster) != 0;
  }

  FT_Face face = nullptr;
  const CKW_SubstituteFont* substitute = nullptr;  // Null if the face is used as it is.
  bool vertical = false;
};
