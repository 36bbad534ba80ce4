#include "updater/text.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace updater {
namespace {

template <class Char>
bool EqualFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  constexpr auto kFold = [](Char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, kFold, kFold);
}

}  // namespace

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) { return EqualFolded(a, b); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return EqualFolded(a, b); }

bool EndsWithIgnoreCase(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() &&
         EqualFolded(text.substr(text.size() - suffix.size()), suffix);
}

bool Contains(std::wstring_view text, std::wstring_view part) {
  return text.find(part) != text.npos;
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
  std::wstring result;
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

int ParseDecimal(std::wstring_view text) {
  const long long number = std::wcstoll(std::wstring(text).c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::optional<std::wstring> FormatText(std::wstring_view format,
                                       std::span<const std::wstring_view> arguments) {
  std::wstring result;
  for (size_t at; (at = format.find(L'%')) != format.npos; format.remove_prefix(at + 2)) {
    result += format.substr(0, at);
    const std::wstring_view conversion = format.substr(at, 2);
    if (conversion == L"%%") {
      result += L'%';
    } else if (conversion == L"%s" && !arguments.empty()) {
      result += arguments.front();
      arguments = arguments.subspan(1);
    } else {
      return std::nullopt;
    }
  }
  return result.append(format);
}

}  // namespace updater
