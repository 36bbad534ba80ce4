#include "updater/update_query.h"

#include <algorithm>

#include "updater/paths.h"
#include "updater/text.h"
#include "updater/url.h"

namespace updater {
namespace {

constexpr int kRegionalHourOffset = 8;
constexpr size_t kLanguagePartLength = 5;  // "de_de"

// "6.0.3.0514" goes out as version 6.0, build 3.0514.
std::wstring VersionParameters(std::wstring_view version) {
  const size_t first_dot = version.find(L'.');
  const size_t cut = first_dot == version.npos ? first_dot : version.find(L'.', first_dot + 1);
  if (cut == version.npos) return ConcatStrings(L"&version=&build=", version);
  return ConcatStrings(L"&version=", version.substr(0, cut)) +
         ConcatStrings(L"&build=", version.substr(cut + 1));
}

}  // namespace

std::wstring BuildUpdateQuery(std::string_view type, const InstallationFacts& facts) {
  const std::string addon = CKW_URLEncode::UrlEncodeBytes(type);
  std::wstring query = L"/get_addons.php?addon=" + std::wstring(addon.begin(), addon.end());
  const auto add_present = [&query](const wchar_t* name, const std::wstring& value) {
    if (!value.empty()) query += name + value;
  };

  query += L"&product=Tesselo";
  if (!facts.editor_version.empty()) query += VersionParameters(facts.editor_version);
  add_present(L"&language=", facts.language);
  query += L"&major=" + std::to_wstring(facts.system_major);
  query += L"&minor=" + std::to_wstring(facts.system_minor);
  query += L"&codepage=" + std::to_wstring(facts.code_page);
  query += L"&EmbededLanguage=" + facts.language_part;
  query += L"&platform=";
  add_present(L"&edition=", facts.edition);
  add_present(L"&mode=", facts.update_mode);
  add_present(L"&AgentID=", facts.agent_id);
  if (!facts.agent_id.empty() && !facts.plugin_name.empty() && !facts.plugin_language.empty()) {
    query += L"&AgentPlugin=" + facts.plugin_name + L'_' + facts.plugin_language;
  }
  return query;
}

bool IsRegionalTimeZone(int bias_in_minutes) {
  return bias_in_minutes / -60 == kRegionalHourOffset;
}

std::wstring BuildLanguageQuery(std::wstring_view type, std::wstring_view editor_version) {
  type.remove_prefix(type.size() - std::min(type.size(), kLanguagePartLength));
  return ConcatStrings(L"/get_mts_xml.php?product=Velmo Tesselo&language=", type) +
         ConcatStrings(L"&version=", editor_version);
}

std::wstring RelativeLanguageTarget(std::wstring_view type) {
  if (!IsPlainFileName(type) || Contains(type, L"..")) return {};
  const std::wstring_view folder =
      SplitAtFirst(type, L"mts_lang_").after.substr(0, kLanguagePartLength);
  if (!folder.empty() && !IsPlainFileName(folder)) return {};
  return JoinPath(folder, type) + L".xml";
}

LanguageOffer ParseLanguageOffer(std::wstring_view answer) {
  const auto lines = SplitAtFirst(Trim(answer, L" \t\r\n\v\f"), L"\r\n");
  const auto stamp = SplitAtFirst(lines.after, L",");
  return {std::wstring(lines.before), std::wstring(stamp.before), std::wstring(stamp.after)};
}

}  // namespace updater
