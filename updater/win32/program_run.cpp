#include "updater/win32/program_run.h"

#include "platform/machine_environment.h"
#include "platform/process.h"
#include "platform/unique_handle.h"

namespace updater {

std::wstring EnvironmentForStagedProgram(const std::wstring& temporary_folder) {
  return platform::MachineEnvironmentBlock(temporary_folder);
}

std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command,
                                const std::wstring& temporary_folder) {
  std::wstring environment =
      temporary_folder.empty() ? L"" : EnvironmentForStagedProgram(temporary_folder);
  // Given no block, the program would get this process's environment, which may hold what the
  // user's keys set.
  if (!temporary_folder.empty() && environment.empty()) return std::nullopt;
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
