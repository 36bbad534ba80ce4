#include "updater/win32/program_run.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

#include "platform/library_search.h"
#include "platform/process.h"
#include "platform/unique_handle.h"

namespace updater {
namespace {

bool IsVariable(std::wstring_view entry, std::wstring_view name) {
  return entry.size() > name.size() && entry[name.size()] == L'=' &&
         CompareStringOrdinal(entry.data(), static_cast<int>(name.size()), name.data(),
                              static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

std::wstring_view NameOf(std::wstring_view entry) {
  // A name may begin with "=", as the current folders of drives do.
  return entry.substr(0, entry.find(L'=', 1));
}

// The names of the variables that the user's own registry adds to a session's environment, whose
// values the user may choose (a library search path, a runtime's profiler, the system's folder).
std::vector<std::wstring> NamesTheUserSets() {
  std::vector<std::wstring> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Environment", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return names;
  }
  const platform::UniqueResource<HKEY, RegCloseKey> owned(key);
  std::wstring name(16384, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD size = static_cast<DWORD>(name.size());
    const LSTATUS status =
        RegEnumValueW(key, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_SUCCESS && size > 0) names.emplace_back(name.data(), size);
  }
  return names;
}

// The machine's own variables, as the system gives them to a session that has no user.
std::wstring MachineEnvironment() {
  using CreateBlock = BOOL(WINAPI*)(void**, HANDLE, BOOL);
  using DestroyBlock = BOOL(WINAPI*)(void*);
  const HMODULE library = platform::LoadSystemLibrary(L"userenv.dll");
  CreateBlock create = nullptr;
  DestroyBlock destroy = nullptr;
  void* block = nullptr;
  if (!platform::FindFunction(library, "CreateEnvironmentBlock", create) ||
      !platform::FindFunction(library, "DestroyEnvironmentBlock", destroy) ||
      !create(&block, nullptr, FALSE)) {
    return {};
  }
  std::wstring entries;
  for (const wchar_t* entry = static_cast<const wchar_t*>(block); *entry;
       entry += wcslen(entry) + 1) {
    entries.append(entry).push_back(L'\0');
  }
  destroy(block);
  return entries;
}

}  // namespace

std::wstring EnvironmentForStagedProgram(const std::wstring& temporary_folder) {
  const std::vector<std::wstring> user_names = NamesTheUserSets();
  const std::wstring machine = MachineEnvironment();
  const auto machine_entry = [&](std::wstring_view name) -> std::wstring_view {
    for (size_t at = 0; at < machine.size(); at = machine.find(L'\0', at) + 1) {
      const std::wstring_view entry(machine.data() + at);
      if (IsVariable(entry, name)) return entry;
    }
    return {};
  };
  std::wstring block;
  const platform::UniqueResource<wchar_t*, FreeEnvironmentStringsW> own(GetEnvironmentStringsW());
  for (const wchar_t* entry = own.get(); entry && *entry; entry += wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    const std::wstring_view name = NameOf(text);
    if (IsVariable(text, L"TMP") || IsVariable(text, L"TEMP")) continue;
    const bool user_set = std::ranges::any_of(
        user_names, [&](const std::wstring& user_name) { return IsVariable(text, user_name); });
    // What the user set gives way to the machine's value, or to none.
    const std::wstring_view kept = user_set ? machine_entry(name) : text;
    if (!kept.empty()) block.append(kept).push_back(L'\0');
  }
  for (const wchar_t* name : {L"TMP=", L"TEMP="})
    block.append(name).append(temporary_folder).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

std::optional<bool> IsElevated(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  const platform::UniqueHandle owned(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)) {
    return std::nullopt;
  }
  return elevation.TokenIsElevated != 0;
}

bool RunsElevated() { return IsElevated(GetCurrentProcess()).value_or(true); }

std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command,
                                const std::wstring& temporary_folder) {
  std::wstring environment =
      temporary_folder.empty() ? L"" : EnvironmentForStagedProgram(temporary_folder);
  std::wstring command_line = L'"' + program + L"\" " + arguments;
  STARTUPINFOW startup{.cb = sizeof(startup),
                       .dwFlags = STARTF_USESHOWWINDOW,
                       .wShowWindow = static_cast<WORD>(show_command)};
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(
          program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
          environment.empty() ? nullptr : environment.data(), folder.c_str(), &startup, &started)) {
    return std::nullopt;
  }
  const platform::UniqueHandle thread(started.hThread);
  return platform::WaitForExitCode(platform::UniqueHandle(started.hProcess));
}

}  // namespace updater
