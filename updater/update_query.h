// The requests to the update and language services, and the language service's answer.
#pragma once

#include <string>
#include <string_view>

namespace updater {

// What the update service is told about this installation. Empty values are left out.
struct InstallationFacts {
  std::wstring editor_version;
  std::wstring language;  // "lang_de_de"
  unsigned system_major = 0;
  unsigned system_minor = 0;
  unsigned code_page = 0;
  std::wstring language_part;  // of the chosen language: "de_de"
  std::wstring edition;
  std::wstring update_mode;
  std::wstring agent_id;
  std::wstring plugin_name;
  std::wstring plugin_language;
};

// The path and query that follow the update service's address.
std::wstring BuildUpdateQuery(std::string_view type, const InstallationFacts& facts);

// True for the time zones from UTC+8:00 to UTC+8:59, which have services and a report language of
// their own. The bias is UTC minus local time.
bool IsRegionalTimeZone(int bias_in_minutes);

// The path and query that follow the language service's address.
std::wstring BuildLanguageQuery(std::wstring_view type, std::wstring_view editor_version);

// Where the file of a language request lies below the "lang" folder: "de_de\mts_lang_de_de.xml".
// Empty when the type would lead anywhere else.
std::wstring RelativeLanguageTarget(std::wstring_view type);

// The newest language file, as the language service describes it.
struct LanguageOffer {
  std::wstring address;
  std::wstring version;  // of the editor that the file is made for
  std::wstring date;

  bool IsComplete() const { return !address.empty() && !version.empty() && !date.empty(); }
};

LanguageOffer ParseLanguageOffer(std::wstring_view answer);

}  // namespace updater
