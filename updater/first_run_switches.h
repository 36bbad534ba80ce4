// What the installer tells the updater about an installation or removal.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace updater {

// An optional value is present when its switch was given.
struct FirstRunSwitches {
  std::wstring product_id = L"4";
  std::wstring version = L"5.4.1122";
  std::wstring language = L"en_us";
  std::wstring edition = L"Dravonel";
  std::wstring agency_id = L"1";
  std::wstring agent_name = L"Velmo";
  std::wstring application_name;
  std::wstring start_date;
  std::wstring new_user;
  std::wstring green;
  bool uninstall = true;
  bool no_web = false;
  bool is_tesselo = false;

  // Partner offers whose outcome the installer knows.
  std::optional<std::wstring> baidu_status;
  std::optional<std::wstring> ask_status;
  std::optional<std::wstring> v9_status;
  std::optional<std::wstring> fine22_status;
  std::optional<std::wstring> joyinker_status;
  std::optional<std::wstring> hao123_status;
  std::optional<std::wstring> kingsoft_status;
  std::wstring home_page;
  std::wstring search_engine;
  std::wstring v9_language;
  std::wstring kingsoft_default_program;

  // Partner installers that the updater runs itself.
  std::optional<std::wstring> youdao_installer;
  std::optional<std::wstring> wps_tool;
  std::wstring youdao_parameters;
  std::wstring wps_parameters;
};

// Reads the arguments after the program's name, skipping unknown ones. Gives nothing when no switch
// is among them.
std::optional<FirstRunSwitches> ParseFirstRunSwitches(std::span<const std::wstring> arguments);

// Whether a partner installer's parameters are switches and plain words only, as the installer
// writes them, which is all that an installer run as administrator is given: whoever wrote a text
// that names a place could choose where an administrator's program writes, logs or installs. A
// place is named through a drive or a stream (":"), a folder ("\\", or "/" anywhere but at the
// start of a word, where it begins a switch) or a variable ("%").
bool NamesNoPlace(std::wstring_view parameters);

}  // namespace updater
