#include "tests/support/win32/desktop_shell.h"

#include <windows.h>

#include <cstdio>

#include "platform/unique_handle.h"
#include "tests/support/win32/wait.h"

namespace test {
namespace {

DWORD WINAPI Idle(void*) {
  Sleep(INFINITE);
  return 0;
}

// Started with the program, before any test asks for the desktop.
const platform::UniqueHandle second_desktop_user(CreateThread(nullptr, 0, Idle, nullptr, 0,
                                                              nullptr));

struct Shell {
  DWORD id = 0;
  platform::UniqueHandle process;
};

DWORD DesktopOwner() {
  DWORD id = 0;
  GetWindowThreadProcessId(GetDesktopWindow(), &id);
  return id;
}

const Shell& FirstShell() {
  static const Shell shell = [] {
    Shell found;
    // The desktop window may be there a moment before the shell that takes it.
    static_cast<void>(WaitUntil([&] { return (found.id = DesktopOwner()) != 0; }));
    found.process = platform::UniqueHandle(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, found.id));
    return found;
  }();
  return shell;
}

}  // namespace

std::string DesktopShellFault() {
  const Shell& shell = FirstShell();
  if (!shell.process) return "the desktop has no shell";
  if (WaitForSingleObject(shell.process.get(), 0) == WAIT_TIMEOUT) return {};
  DWORD code = 0;
  GetExitCodeProcess(shell.process.get(), &code);
  char text[120];
  std::snprintf(text, sizeof(text), "the desktop's shell (process %lu) has ended with code 0x%lX",
                shell.id, code);
  return text;
}

}  // namespace test
