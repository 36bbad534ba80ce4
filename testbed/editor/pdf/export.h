// From our object tree back to bytes, through qpdf.
#pragma once

#include <optional>
#include <string>

#include "testbed/editor/pdf/document.h"

namespace editor::pdf {

// A PDF file of all that the catalog leads to. Throws if that includes a reference into another
// document, which no file could express.
std::string WriteFile(Document& document);

// The stream's bytes with their filters undone; nothing when one is lossy or unknown, or fails.
std::optional<std::string> Decode(const Stream& stream);

}  // namespace editor::pdf
