#pragma once

#include <windows.h>

#include <atomic>

namespace ui {

// The one object of a program that holds its start-up routine and knows its main window.
class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  // Runs InitInstance and then, when that asks for it, the message loop for as long as the main
  // window exists. Returns the process's exit code.
  int Run();

  // Null when there is none, or no longer. May be read from any thread.
  HWND main_window() const;
  void set_main_window(HWND window) { main_window_ = window; }

 protected:
  // True goes on to the message loop; false ends the program.
  virtual bool InitInstance() = 0;

  void set_exit_code(int code) { exit_code_ = code; }

 private:
  std::atomic<HWND> main_window_ = nullptr;
  int exit_code_ = 0;
};

}  // namespace ui
