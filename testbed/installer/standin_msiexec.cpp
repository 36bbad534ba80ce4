// Takes the installer engine's place. Its settings are values of the current user's key
// Software\StandInInstaller, since it may be started with an environment that is not its
// starter's: it writes its command line as UTF-8 into the file that `Record` names, its current
// folder into the one that `FolderRecord` names and its environment, one variable a line, into the
// one that `EnvironmentRecord` names, if any, and exits with the code `ExitCode`.
#include <cwchar>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"

namespace {

void Record(const platform::RegistryKey& settings, const wchar_t* name, const std::wstring& text) {
  const std::optional<std::wstring> file = settings.ReadString(name);
  if (!file) return;
  const std::string bytes = platform::Narrow(text);
  platform::WriteWholeFile(*file, std::as_bytes(std::span(bytes)));
}

std::wstring Environment() {
  std::wstring lines;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* entry = block; entry && *entry; entry += wcslen(entry) + 1) {
    lines.append(entry).push_back(L'\n');
  }
  FreeEnvironmentStringsW(block);
  return lines;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  const auto settings =
      platform::RegistryKey::Open(HKEY_CURRENT_USER, L"Software\\StandInInstaller");
  Record(settings, L"Record", GetCommandLineW());
  Record(settings, L"FolderRecord", platform::GetCurrentFolder());
  Record(settings, L"EnvironmentRecord", Environment());
  return static_cast<int>(settings.ReadDword(L"ExitCode").value_or(0));
}
