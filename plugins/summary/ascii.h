// Texts that are known to be ASCII: numbers, PDF keys and font names.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace summary {

inline std::u16string WidenAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

inline std::u16string IntToText(int number) { return WidenAscii(std::to_string(number)); }

inline bool EqualsIgnoringCase(std::string_view one, std::string_view other) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(one, other, {}, lower, lower);
}

}  // namespace summary
