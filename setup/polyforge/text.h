// String functions for options and language tags. "No case" folds the letters A to Z only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace polyforge {

bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
bool ContainsNoCase(std::wstring_view text, std::wstring_view part);

// The text without the characters of `set` at either end.
std::wstring TrimChars(std::wstring_view text, std::wstring_view set);

// The non-empty pieces between the delimiters. Nothing when the delimiter is empty or not shorter
// than the text.
std::vector<std::wstring> SplitString(std::wstring_view text, std::wstring_view delimiter);

// Adds whichever of the two surrounding double quotes is missing.
std::wstring QuotePath(std::wstring_view path);

// The format with `word` in place of its "%s".
std::wstring FormatText(std::wstring_view format, std::wstring_view word);

}  // namespace polyforge
