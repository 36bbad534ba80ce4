#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "language/language_file.h"

namespace language {

// Language files are downloaded, and are read whole at every start.
inline constexpr int32_t kLongestFile = 16 << 20;

// Reads a language file with the key of the product settings. Nothing when the file cannot be
// opened, and a null tree when it is empty, too long or does not parse.
std::optional<LanguageTree> ReadLanguageFile(const std::wstring& path);

}  // namespace language
