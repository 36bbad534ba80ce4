// Stands in for every program that the updater starts; setup_runs.h tells what it does.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "platform/unique_handle.h"
#include "testbed/update_service/setup_runs.h"

namespace {

constexpr DWORD kPollMs = 20;

// With append access alone, Windows puts each write at the end of the file, so earlier starts keep
// their lines. Readers and other writers may have the log open meanwhile, but it can't be deleted
// until this handle closes, because deletion isn't shared.
void Append(const wchar_t* log_path, const std::wstring& line) {
  const platform::UniqueFile log(CreateFileW(log_path, FILE_APPEND_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::string bytes = platform::Narrow(line) + '\n';
  platform::WriteAll(log, std::as_bytes(std::span(bytes)));
}

// The folder, the working and temporary folders, and what lies in the first, as
// "folder|working|temporary|a/b/c".
std::wstring Place() {
  namespace fs = std::filesystem;
  const fs::path folder = platform::GetParentDirectory(platform::GetModulePath());
  std::vector<std::wstring> names;
  for (const fs::path& file : fs::directory_iterator(folder)) names.push_back(file.filename());
  // The directory iterator promises no order, and readers of the log expect an alphabetical one.
  std::ranges::sort(names);
  std::wstring temporary = platform::GetTempFolder();
  if (temporary.ends_with(L'\\')) temporary.pop_back();
  std::wstring place =
      folder.native() + L'|' + fs::current_path().native() + L'|' + temporary + L'|';
  // The text ends in "|" only before the first name, since a Windows file name can't contain that
  // character: "a" and "b" become "|a" and then "|a/b".
  for (const std::wstring& name : names) place += (place.back() == L'|' ? L"" : L"/") + name;
  return place;
}

// Every variable, as "A=1|B=2".
std::wstring Environment() {
  std::wstring variables;
  const platform::UniqueResource<wchar_t*, FreeEnvironmentStringsW> block(GetEnvironmentStringsW());
  // The block is a run of zero-terminated entries that ends with an empty one. A null block gives
  // an empty result.
  for (const wchar_t* entry = block.get(); entry && *entry; entry += wcslen(entry) + 1) {
    if (!variables.empty()) variables += L'|';
    variables += entry;
  }
  return variables;
}

void ReportOffers() {
  const auto key =
      platform::RegistryKey::Create(HKEY_CURRENT_USER, L"SOFTWARE\\Velmo Software\\Velmo Updater");
  // A missing file reads as empty text, which matches neither offer, so both are reported as "1".
  // The text must be exactly the offer's name: "IsToolbar" turns only that one to "0".
  const std::wstring withheld =
      platform::Widen(platform::ReadWholeFile(stand_in::kWithheldOfferFile).value_or(""));
  for (const wchar_t* offer : {L"IsChrome", L"IsToolbar"}) {
    key.WriteString(offer, offer == withheld ? L"0" : L"1");
  }
}

// Copies the files marked with "+" to the folder between the quotes of /Dir="...", and does
// nothing without that switch. If the closing quote is missing, the rest of the parameters is the
// folder.
void InstallFiles(std::wstring_view parameters) {
  namespace fs = std::filesystem;
  constexpr std::wstring_view kSwitch = L"/Dir=\"";
  const size_t found = parameters.find(kSwitch);
  if (found == parameters.npos) return;
  parameters.remove_prefix(found + kSwitch.size());
  const fs::path folder = parameters.substr(0, parameters.find(L'"'));

  const fs::path unpacked = platform::GetParentDirectory(platform::GetModulePath());
  for (const fs::path& file : fs::directory_iterator(unpacked)) {
    std::wstring name = file.filename();
    if (!name.starts_with(L'+')) continue;
    std::ranges::replace(name, L'+', L'\\');
    // "+a+b" has become "\a\b" by now. The first backslash must go, as a path that starts with one
    // would replace the folder's own path instead of extending it.
    const fs::path target = folder / name.substr(1);
    fs::create_directories(target.parent_path());
    fs::copy_file(file, target);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* parameters, int) {
  const std::wstring run = platform::GetFileName(platform::GetModulePath()) + L'|' + parameters;
  // The start last, so that whoever sees it can read its place too.
  Append(stand_in::kSetupPlaceLog, Place());
  Append(stand_in::kSetupEnvironmentLog, Environment());
  Append(stand_in::kSetupLog, run);
  InstallFiles(parameters);
  // The separator is part of the match, so a longer parameter that merely ends in the word doesn't
  // count.
  if (run.ends_with(L"|chrometoolbar")) ReportOffers();
  // The logs, files and offers are written before the wait, so a test can look at them while the
  // program still runs.
  if (run.find(L"-wait") != run.npos) {
    while (!platform::IsFile(stand_in::kSetupReleaseFile)) Sleep(kPollMs);
  }
  constexpr std::wstring_view kExit = L"-exit";
  const size_t exit = run.find(kExit);
  // The number ends at the first character that is no digit, so "setup-exit1603.exe|/S" exits with
  // 1603.
  return exit == run.npos ? 0 : std::wcstol(&run[exit + kExit.size()], nullptr, 10);
}
