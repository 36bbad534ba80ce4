#include "testbed/update_service/setup_runs.h"

#include <sstream>

#include "platform/files.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "tests/support/places.h"
#include "tests/support/win32/wait.h"

namespace stand_in {
namespace {

constexpr wchar_t kPackageKey[] = L"Software\\StandInUpdate";

// A program that has just written its record may still hold the file open for a moment, and an open
// file cannot be deleted.
void DeleteOnceClosed(const wchar_t* path) {
  // Only a sharing violation is worth another try. A file that was never written fails with a
  // different error and ends the wait at once.
  static_cast<void>(test::WaitUntil(
      [path] { return DeleteFileW(path) || GetLastError() != ERROR_SHARING_VIOLATION; }));
}

}  // namespace

std::vector<SetupRun> SetupRuns() {
  if (!platform::IsFile(kSetupLog)) return {};
  std::wistringstream log(platform::Widen(test::ReadBytes(kSetupLog)));
  std::vector<SetupRun> runs;
  // The name ends at the first "|" and the parameters take the rest of the line, so they may
  // contain that character themselves.
  for (SetupRun run; std::getline(log, run.file_name, L'|') && std::getline(log, run.parameters);) {
    runs.push_back(run);
  }
  return runs;
}

std::vector<SetupPlace> SetupPlaces() {
  if (!platform::IsFile(kSetupPlaceLog)) return {};
  std::wistringstream log(platform::Widen(test::ReadBytes(kSetupPlaceLog)));
  std::vector<SetupPlace> places;
  for (std::wstring folder, working, temporary, files;
       std::getline(log, folder, L'|') && std::getline(log, working, L'|') &&
       std::getline(log, temporary, L'|') && std::getline(log, files);) {
    SetupPlace& place = places.emplace_back(SetupPlace{folder, working, temporary, {}});
    std::wistringstream names(files);
    // A slash can't occur in a Windows file name, so it separates the names without doubt.
    for (std::wstring name; std::getline(names, name, L'/');) place.files.push_back(name);
  }
  return places;
}

std::vector<std::vector<std::wstring>> SetupEnvironments() {
  if (!platform::IsFile(kSetupEnvironmentLog)) return {};
  std::wistringstream log(platform::Widen(test::ReadBytes(kSetupEnvironmentLog)));
  std::vector<std::vector<std::wstring>> environments;
  for (std::wstring line; std::getline(log, line);) {
    std::vector<std::wstring>& variables = environments.emplace_back();
    std::wistringstream entries(line);
    for (std::wstring entry; std::getline(entries, entry, L'|');) variables.push_back(entry);
  }
  return environments;
}

std::wstring InstalledProperties() {
  return platform::RegistryKey::Open(HKEY_CURRENT_USER, kPackageKey)
      .ReadString(L"Properties")
      .value_or(L"");
}

// Only the file's existence counts. It stays until ForgetSetupRuns(), so programs started later
// with "-wait" don't wait either.
void ReleaseSetups() { test::WriteBytes(kSetupReleaseFile, ""); }

void WithholdOffer(const std::string& value) { test::WriteBytes(kWithheldOfferFile, value); }

void ForgetSetupRuns() {
  for (const wchar_t* file :
       {kWithheldOfferFile, kSetupLog, kSetupPlaceLog, kSetupEnvironmentLog, kSetupReleaseFile}) {
    DeleteOnceClosed(file);
  }
  // The result is ignored, because the key is absent when no installer package has run.
  RegDeleteKeyW(HKEY_CURRENT_USER, kPackageKey);
}

}  // namespace stand_in
