#include "updater/win32/text_conversion.h"

#include "platform/text.h"

namespace updater {
namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;

std::string ToBytes(std::wstring_view text, UINT code_page) {
  return platform::Narrow(text.substr(0, text.find(L'\0')), code_page);
}

std::wstring ToWide(std::string_view bytes, UINT code_page) {
  std::wstring text = platform::Widen(bytes.substr(0, bytes.find('\0')), code_page);
  if (text.starts_with(kByteOrderMark)) text.erase(0, 1);
  return text;
}

}  // namespace

std::string WideToAnsi(std::wstring_view text) { return ToBytes(text, CP_ACP); }

std::wstring AnsiToWide(std::string_view bytes) { return ToWide(bytes, CP_ACP); }

std::string WideToUtf8(std::wstring_view text) { return ToBytes(text, CP_UTF8); }

std::wstring Utf8ToWide(std::string_view bytes) { return ToWide(bytes, CP_UTF8); }

}  // namespace updater
