#include "updater/first_run_switches.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "updater/text.h"

namespace updater {
namespace {

using Switches = FirstRunSwitches;

template <auto kField>
void Store(Switches& switches, const std::wstring& value) {
  switches.*kField = value;
}

// The installer cannot nest quotes, so it writes them as "&quot".
template <auto kField>
void StoreParameters(Switches& switches, const std::wstring& value) {
  switches.*kField = ReplaceAll(value, L"&quot", L"\"");
}

template <auto kField>
void StoreFlag(Switches& switches, const std::wstring& value) {
  switches.*kField = value == L"1";
}

// The last number gets four digits: 5.4.12 becomes 5.4.0012.
void StoreVersion(Switches& switches, const std::wstring& value) {
  switches.version = value;
  const size_t dot = value.rfind(L'.');
  if (dot == value.npos) return;
  wchar_t build[16];
  std::swprintf(build, std::size(build), L"%04d", ParseDecimal(value.substr(dot + 1)));
  switches.version.replace(dot + 1, value.npos, build);
}

struct Switch {
  std::wstring_view name;
  void (*store)(Switches&, const std::wstring&);
  bool takes_value = true;
};

constexpr Switch kSwitches[] = {
    {L"/installbaidu", Store<&Switches::baidu_status>},
    {L"/version", StoreVersion},
    {L"/AgencyID", Store<&Switches::agency_id>},
    {L"/installv9", Store<&Switches::v9_status>},
    {L"/v9_lang", Store<&Switches::v9_language>},
    {L"/ScrivoLang", Store<&Switches::language>},
    {L"/AgentName", Store<&Switches::agent_name>},
    {L"/newuser", Store<&Switches::new_user>},
    {L"/asktoolbar", Store<&Switches::ask_status>},
    {L"/homepage", Store<&Switches::home_page>},
    {L"/search_engine", Store<&Switches::search_engine>},
    {L"/installyoudao", Store<&Switches::youdao_installer>},
    {L"/installjoyinker", Store<&Switches::joyinker_status>},
    {L"/sethao123homepage", Store<&Switches::hao123_status>},
    {L"/productid", Store<&Switches::product_id>},
    {L"/StartDate", Store<&Switches::start_date>},
    {L"/appname", Store<&Switches::application_name>},
    {L"/installkingsoftoffice", Store<&Switches::kingsoft_status>},
    {L"/defaultkingsoft", Store<&Switches::kingsoft_default_program>},
    {L"/green", Store<&Switches::green>},
    {L"/wpsdownloadtool", Store<&Switches::wps_tool>},
    {L"/wpscmdline", StoreParameters<&Switches::wps_parameters>},
    {L"/youdaocmdline", StoreParameters<&Switches::youdao_parameters>},
    {L"/install22fine", Store<&Switches::fine22_status>},
    {L"/isTesselo", StoreFlag<&Switches::is_tesselo>},
    {L"/edition", Store<&Switches::edition>},
    {L"/uninstall", StoreFlag<&Switches::uninstall>},
    {L"/noweb", [](Switches& switches, const std::wstring&) { switches.no_web = true; }, false},
    {L"/notinstallyoudao", [](Switches&, const std::wstring&) {}, false},
};

}  // namespace

std::optional<FirstRunSwitches> ParseFirstRunSwitches(std::span<const std::wstring> arguments) {
  std::optional<FirstRunSwitches> switches;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const auto known = std::ranges::find(kSwitches, arguments[i], &Switch::name);
    if (known == std::end(kSwitches)) continue;
    if (!switches) switches.emplace();
    const bool has_value = known->takes_value && ++i < arguments.size();
    known->store(*switches, has_value ? arguments[i] : std::wstring());
  }
  return switches;
}

bool NamesNoPlace(std::wstring_view parameters) {
  bool word_starts = true;
  for (const wchar_t c : parameters) {
    if (c == L':' || c == L'\\' || c == L'%' || (c == L'/' && !word_starts)) return false;
    // A quote that opens a word still stands at its start; one inside a word is dropped by the
    // program's own reader, which joins what lies on both sides of it.
    word_starts = c == L' ' || c == L'\t' || (word_starts && c == L'"');
  }
  return true;
}

}  // namespace updater
