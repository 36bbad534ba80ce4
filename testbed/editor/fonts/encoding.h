// The characters that a font dictionary's codes stand for.
#pragma once

#include <map>

#include "testbed/editor/pdf/object.h"

namespace editor::fonts {

using CharacterMap = std::map<int, char16_t>;

// By "Encoding" and its "Differences".
CharacterMap ReadSimpleEncoding(const pdf::Dictionary& font, bool symbolic);

// By "ToUnicode"; a code that stands for several characters is left out.
CharacterMap ReadToUnicode(const pdf::Dictionary& font);

}  // namespace editor::fonts
