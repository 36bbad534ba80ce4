// A language file: an XML document of translated texts, enciphered as a whole with RC4 unless its
// name holds "mts_".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/xml/element.h"

namespace language {

// The root element of a language file, or null.
using LanguageTree = std::unique_ptr<CXML_ElementNode>;

// `file_name` has no folder. Null when the contents do not parse.
LanguageTree ParseLanguageFile(std::wstring_view file_name, std::string contents,
                               std::string_view key);

// True when the contents decipher and parse up to the root element's end, which a file that was cut
// short does not reach.
bool IsWholeLanguageFile(std::wstring_view file_name, std::string contents, std::string_view key);

}  // namespace language
