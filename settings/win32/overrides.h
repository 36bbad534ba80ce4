#pragma once

#include <string>
#include <string_view>

#include "settings/product.h"

namespace settings {

// The text value `name` of the machine's override key, which only administrators can write, or
// else `built_in`.
std::wstring OverrideOr(const wchar_t* name, std::wstring_view built_in);

inline std::wstring Get(const Overridable& setting) {
  return OverrideOr(setting.name, setting.built_in);
}

}  // namespace settings
