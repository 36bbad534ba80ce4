#include "platform/process.h"

namespace platform {

UniqueHandle StartProcess(const std::wstring& path, std::wstring command_line, DWORD flags,
                          const wchar_t* folder, const std::wstring* environment) {
  STARTUPINFOW startup{.cb = sizeof(startup)};
  PROCESS_INFORMATION started{};
  // The system's call takes a changeable block.
  std::wstring block = environment ? *environment : L"";
  if (environment) flags |= CREATE_UNICODE_ENVIRONMENT;
  if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, flags,
                      environment ? block.data() : nullptr, folder, &startup, &started)) {
    return {};
  }
  const UniqueHandle thread(started.hThread);
  return UniqueHandle(started.hProcess);
}

std::optional<DWORD> WaitForExitCode(const UniqueHandle& process, DWORD milliseconds) {
  DWORD code = 0;
  if (WaitForSingleObject(process.get(), milliseconds) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.get(), &code)) {
    return std::nullopt;
  }
  return code;
}

}  // namespace platform
