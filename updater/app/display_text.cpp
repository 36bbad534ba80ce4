#include "updater/app/display_text.h"

#include <array>
#include <cwchar>

#include "updater/win32/interface_language.h"

namespace updater {
namespace {

constexpr double kMegabyte = 1 << 20;

}  // namespace

std::wstring LocalizeDecimalSeparator(std::wstring text, bool keep_points) {
  const uint16_t code = GetCurrentLanguageCode();
  if (code != language::kFrench && code != language::kGerman) return text;
  for (wchar_t& letter : text) {
    if (letter == L',') {
      letter = L'.';
    } else if (letter == L'.' && !keep_points) {
      letter = L',';
    }
  }
  return text;
}

std::wstring FormatMegabytes(uint64_t bytes) {
  std::array<wchar_t, 32> text{};
  std::swprintf(text.data(), text.size(), L"%.2f", static_cast<double>(bytes) / kMegabyte);
  return text.data();
}

std::wstring FormatPosition(int index, size_t count) {
  return L' ' + std::to_wstring(index + 1) + L" / " + std::to_wstring(count);
}

}  // namespace updater
