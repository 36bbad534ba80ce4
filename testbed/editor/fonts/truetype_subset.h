#pragma once

#include <set>
#include <string>

#include "testbed/editor/fonts/face.h"

namespace editor::fonts {

// A TrueType font for embedding in which only `glyphs`, their components and the missing glyph
// have outlines. Every glyph keeps its index.
std::string SubsetTrueType(const Face& face, std::set<int> glyphs);

}  // namespace editor::fonts
