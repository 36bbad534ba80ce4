// The same UTF-16 text as the editor's interface and as Windows spell it.
#pragma once

#include <string>
#include <string_view>

namespace host {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWindows(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string FromWindows(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace host
