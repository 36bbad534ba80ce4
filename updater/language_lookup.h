// The updater's rules for naming language files and finding texts in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "language/language_entries.h"

namespace updater {

// "lang_de_de.xml" or "mts_lang_de_de.xml"; empty for a code without a file.
std::wstring GetLanguageFileName(uint16_t code);
// "de_de" for either of those; "en_us" for a code without a file.
std::wstring GetLanguagePart(uint16_t code);

// False for a file whose name begins with "lang_" and lacks the language that its root declares.
bool MatchesDeclaredLanguage(const CXML_ElementNode& root, std::wstring_view file_name);

// Queries the entry `id` of a section, or, unless `key` is empty or "0", the item `key` inside that
// entry. Empty when there is none.
std::wstring LookupText(const CXML_ElementNode* root, std::string_view section,
                        std::wstring_view id, std::wstring_view key, language::Query query);

}  // namespace updater
