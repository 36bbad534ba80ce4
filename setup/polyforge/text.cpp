#include "setup/polyforge/text.h"

#include <algorithm>

namespace polyforge {
namespace {

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

}  // namespace

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view part) {
  for (size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (StartsWithNoCase(text.substr(at), part)) return true;
  }
  return false;
}

std::wstring TrimChars(std::wstring_view text, std::wstring_view set) {
  const size_t first = text.find_first_not_of(set);
  if (first == text.npos) return {};
  return std::wstring(text.substr(first, text.find_last_not_of(set) + 1 - first));
}

std::vector<std::wstring> SplitString(std::wstring_view text, std::wstring_view delimiter) {
  std::vector<std::wstring> pieces;
  if (delimiter.empty() || delimiter.size() >= text.size()) return pieces;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(delimiter, start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + delimiter.size();
  }
  return pieces;
}

std::wstring QuotePath(std::wstring_view path) {
  if (path.starts_with(L'"')) path.remove_prefix(1);
  if (path.ends_with(L'"')) path.remove_suffix(1);
  return L'"' + std::wstring(path) + L'"';
}

std::wstring FormatText(std::wstring_view format, std::wstring_view word) {
  constexpr std::wstring_view kPlace = L"%s";
  std::wstring text(format);
  if (const size_t at = text.find(kPlace); at != text.npos) text.replace(at, kPlace.size(), word);
  return text;
}

}  // namespace polyforge
