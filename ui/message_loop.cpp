#include "ui/message_loop.h"

#include <optional>

#include "ui/window.h"

namespace ui {
namespace {

void Dispatch(MSG& message) {
  if (FilterMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void PumpMessagesUntil(const std::function<bool()>& done) {
  MSG message{};
  while (!done()) {
    // GetMessage would handle a sent message and wait on, although its handler may end the loop.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) continue;
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void WaitWhilePumping(HANDLE object) {
  constexpr DWORD kMessageArrived = WAIT_OBJECT_0 + 1;
  std::optional<int> quit_code;
  while (MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
         kMessageArrived) {
    MSG message{};
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) continue;
    if (message.message == WM_QUIT) {
      quit_code = static_cast<int>(message.wParam);
    } else {
      Dispatch(message);
    }
  }
  if (quit_code) PostQuitMessage(*quit_code);
}

}  // namespace ui
