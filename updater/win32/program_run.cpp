#include "updater/win32/program_run.h"

#include "platform/process.h"

namespace updater {

std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command) {
  std::wstring command_line = L'"' + program + L"\" " + arguments;
  STARTUPINFOW startup{.cb = sizeof(startup),
                       .dwFlags = STARTF_USESHOWWINDOW,
                       .wShowWindow = static_cast<WORD>(show_command)};
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started)) {
    return std::nullopt;
  }
  const platform::UniqueHandle thread(started.hThread);
  return platform::WaitForExitCode(platform::UniqueHandle(started.hProcess));
}

}  // namespace updater
