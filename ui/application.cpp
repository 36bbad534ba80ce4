#include "ui/application.h"

#include "ui/message_loop.h"

namespace ui {
namespace {

Application* current_application = nullptr;

}  // namespace

Application::Application() { current_application = this; }

Application::~Application() { current_application = nullptr; }

Application* Application::Current() { return current_application; }

int Application::Run() {
  if (InitInstance()) PumpMessagesUntil([this] { return !main_window(); });
  return exit_code_;
}

HWND Application::main_window() const {
  const HWND window = main_window_;
  return IsWindow(window) ? window : nullptr;
}

}  // namespace ui
