// Comparing, cutting and formatting the updater's standard strings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace updater {

// Both fold the ASCII letters only.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool EndsWithIgnoreCase(std::wstring_view text, std::wstring_view suffix);

bool Contains(std::wstring_view text, std::wstring_view part);

// `text` without the leading and trailing characters that occur in `characters`.
template <class Char>
std::basic_string_view<Char> Trim(std::basic_string_view<Char> text, const Char* characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

template <class Char>
struct SplitText {
  std::basic_string_view<Char> before;
  std::basic_string_view<Char> after;
  bool found;
};

// Cuts at the first `separator`. Without one, `before` is the whole text.
template <class Char>
SplitText<Char> SplitAtFirst(std::basic_string_view<Char> text, const Char* separator) {
  const size_t at = text.find(separator);
  if (at == text.npos) return {text, {}, false};
  return {text.substr(0, at), text.substr(at + std::char_traits<Char>::length(separator)), true};
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

// The number at the start of `text`: optional white space and sign, then digits. 0 when there is
// none; a number beyond the range of `int` saturates.
int ParseDecimal(std::wstring_view text);

// Puts `arguments`, in order, in the place of each "%s"; "%%" is a percent sign. Arguments may be
// left over. Any other conversion, or one "%s" too many, gives no result, which makes this safe for
// formats that come from outside.
std::optional<std::wstring> FormatText(std::wstring_view format,
                                       std::span<const std::wstring_view> arguments);

}  // namespace updater
