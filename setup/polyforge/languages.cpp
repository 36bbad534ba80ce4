#include "setup/polyforge/languages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "setup/polyforge/text.h"

namespace polyforge {
namespace {

template <class Predicate>
std::optional<std::wstring_view> FindCode(Predicate fits) {
  const auto row = std::ranges::find_if(kLanguages, fits, &Language::code);
  if (row == std::end(kLanguages)) return std::nullopt;
  return row->code;
}

std::optional<std::wstring_view> ExactCode(std::wstring_view text) {
  if (EqualsNoCase(text, kJapaneseAlias)) return kJapanese;
  return FindCode([&](std::wstring_view code) { return EqualsNoCase(text, code); });
}

// Puts every subtag between dashes. Whatever is no letter separates, as in "de_CH".
std::wstring Delimited(std::wstring_view tag) {
  std::wstring delimited = L'-' + std::wstring(tag) + L'-';
  const auto separates = [](wchar_t c) { return (c < L'a' || c > L'z') && (c < L'A' || c > L'Z'); };
  std::ranges::replace_if(delimited, separates, L'-');
  return delimited;
}

// Whole subtags only: Konkani ("kok") is not Korean ("ko").
bool ContainsSubtags(std::wstring_view tag, std::wstring_view subtags) {
  return ContainsNoCase(Delimited(tag), Delimited(subtags));
}

}  // namespace

bool IsSupportedLanguage(std::wstring_view text) { return ExactCode(text).has_value(); }

std::wstring_view MatchLanguage(std::wstring_view tag) {
  if (const auto code = ExactCode(tag)) return *code;
  if (const auto code = FindCode([&](auto row) { return ContainsSubtags(tag, row); })) return *code;

  const size_t dash = tag.find(L'-');
  if (dash == tag.npos) return kDefaultLanguage;
  const std::wstring_view primary = tag.substr(0, dash);
  return FindCode([&](auto row) { return ContainsSubtags(row, primary); })
      .value_or(kDefaultLanguage);
}

}  // namespace polyforge
