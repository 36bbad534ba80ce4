#include "updater/ini_text.h"

#include "updater/text.h"

namespace updater {
namespace {

constexpr wchar_t kBlanks[] = L" \t";

std::wstring_view Unquoted(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::wstring FindIniValue(std::wstring_view text, std::wstring_view section, std::wstring_view key,
                          size_t limit) {
  bool in_section = false;
  while (!text.empty()) {
    const size_t end = text.find_first_of(L"\r\n");
    const std::wstring_view line = Trim(text.substr(0, end), kBlanks);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);

    if (line.starts_with(L'[')) {
      // Only the first section of the name counts.
      if (in_section) return {};
      const size_t close = line.find(L']');
      const std::wstring_view name = line.substr(1, close == line.npos ? line.npos : close - 1);
      in_section = EqualsIgnoreCase(Trim(name, kBlanks), section);
      continue;
    }
    const auto [name, value, found] = SplitAtFirst(line, L"=");
    if (in_section && found && EqualsIgnoreCase(Trim(name, kBlanks), key)) {
      return std::wstring(Unquoted(Trim(value, kBlanks)).substr(0, limit));
    }
  }
  return {};
}

}  // namespace updater
