#include "updater/win32/program_run.h"

#include <cwchar>
#include <string_view>

#include "platform/process.h"

namespace updater {
namespace {

// This process's environment block with TMP and TEMP naming `folder`.
std::wstring EnvironmentWithTemporaryFolder(const std::wstring& folder) {
  std::wstring block;
  const platform::UniqueResource<wchar_t*, FreeEnvironmentStringsW> own(GetEnvironmentStringsW());
  for (const wchar_t* entry = own.get(); entry && *entry; entry += wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    const auto is_variable = [&](std::wstring_view name) {
      return text.size() > name.size() && text[name.size()] == L'=' &&
             CompareStringOrdinal(text.data(), static_cast<int>(name.size()), name.data(),
                                  static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
    };
    if (!is_variable(L"TMP") && !is_variable(L"TEMP")) block.append(text).push_back(L'\0');
  }
  for (const wchar_t* name : {L"TMP=", L"TEMP="})
    block.append(name).append(folder).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

}  // namespace

std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command,
                                const std::wstring& temporary_folder) {
  std::wstring environment =
      temporary_folder.empty() ? L"" : EnvironmentWithTemporaryFolder(temporary_folder);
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
