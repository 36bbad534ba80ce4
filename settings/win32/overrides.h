#pragma once

#include <string>
#include <string_view>

namespace settings {

// The text value `name` of the machine's override key, which only administrators can write, or
// else `built_in`.
std::wstring OverrideOr(const wchar_t* name, std::wstring_view built_in);

}  // namespace settings
