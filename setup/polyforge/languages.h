// The languages in which the product can be installed.
#pragma once

#include <string_view>

namespace polyforge {

struct Language {
  std::wstring_view code;
  // The resource that holds the language's transform; 0 for the package's own language.
  unsigned payload_id;
};

inline constexpr std::wstring_view kDefaultLanguage = L"en";
inline constexpr std::wstring_view kJapanese = L"ja";
inline constexpr std::wstring_view kJapaneseAlias = L"jp";

// Where a tag fits several rows, the first one wins.
inline constexpr Language kLanguages[] = {
    {L"en", 0},   {L"de", 501},    {L"es", 502}, {L"fr", 503}, {L"zh-hk", 504},
    {L"it", 505}, {L"ja", 506},    {L"ko", 507}, {L"nl", 508}, {L"pt", 509},
    {L"ru", 510}, {L"zh-tw", 511}, {L"zh", 512},
};

bool IsSupportedLanguage(std::wstring_view text);

// The code that suits a tag such as "de-ch" best; the default language when none does.
std::wstring_view MatchLanguage(std::wstring_view tag);

}  // namespace polyforge
