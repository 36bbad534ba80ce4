#include "tests/support/win32/wait.h"

#include <windows.h>

namespace test {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  constexpr DWORD kPollMilliseconds = 15;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  }
  return true;
}

}  // namespace test
