/*
 * Pumps messages after a successful start for as long as the stored handle still names a window.
 */
#include "ui/application.h"

#include "ui/message_loop.h"

namespace ui {

int Application::Run() {
  if (InitInstance()) PumpMessagesUntil([this] { return !main_window(); });
  return exit_code_;
}

HWND Application::main_window() const {
  // A single read, so that the handle tested is also the one returned.
  const HWND window = main_window_;
  return IsWindow(window) ? window : nullptr;
}

}  // namespace ui
