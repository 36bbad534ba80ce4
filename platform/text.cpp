#include "platform/text.h"

namespace platform {

std::wstring Widen(std::string_view text, UINT code_page) {
  const auto convert = [&](wchar_t* buffer, int capacity) {
    return MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), buffer,
                               capacity);
  };
  std::wstring wide(convert(nullptr, 0), L'\0');
  convert(wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Narrow(std::wstring_view text, UINT code_page) {
  const auto convert = [&](char* buffer, int capacity) {
    return WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), buffer,
                               capacity, nullptr, nullptr);
  };
  std::string narrow(convert(nullptr, 0), '\0');
  convert(narrow.data(), static_cast<int>(narrow.size()));
  return narrow;
}

}  // namespace platform
