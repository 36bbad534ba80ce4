// Many programs store comments without an appearance, and leave it to the editor to draw one.
#pragma once

#include "testbed/editor/pdf/document.h"

namespace editor::pdf {

// Gives a note, text markup or shape that has no appearance a plain one, from its colour and
// geometry. Other annotations stay as they are.
void SupplyMissingAppearance(Document& document, Dictionary& annotation);

}  // namespace editor::pdf
