// Numbers as the UTF-16 text of the profile and of the speech markup.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace speech {

inline std::u16string ToDecimal(int number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

// The number that the text starts with, saturated; 0 when there is none.
inline long FromDecimal(std::u16string_view text) {
  std::string ascii;
  for (const char16_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return std::strtol(ascii.c_str(), nullptr, 10);
}

}  // namespace speech
