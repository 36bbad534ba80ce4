#pragma once

#include <optional>
#include <string>

#include "language/language_file.h"

namespace language {

// Reads a language file with the key of the product settings. Nothing when the file cannot be
// opened, and a null tree when it is empty or does not parse.
std::optional<LanguageTree> ReadLanguageFile(const std::wstring& path);

}  // namespace language
