// Copying objects from the source document into the summary.
#pragma once

#include <unordered_map>

#include "plugins/summary/editor.h"

namespace summary {

// From an object's number in the source document to that of its copy.
using ObjectMap = std::unordered_map<int, int>;

// Copies `source`, and into `summary` whatever it refers to that `copied` does not hold yet.
// "Parent" entries are left out, so that the page tree is never followed. The caller owns the
// result, which is null for a null `source` or a reference that leads nowhere.
PdfObject DeepCopyObject(PdfObject source, PdfDocument summary, ObjectMap& copied);

}  // namespace summary
