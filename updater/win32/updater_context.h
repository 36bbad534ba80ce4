#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "updater/command_info.h"

namespace updater {

// What the engine needs of the application: its command line, the editor's windows, and ways to
// ask the user. The application object derives from it and outlives every module manager. All but
// command_info() may be used from any thread.
class UpdaterContext {
 public:
  UpdaterContext() = default;
  UpdaterContext(const UpdaterContext&) = delete;
  UpdaterContext& operator=(const UpdaterContext&) = delete;
  virtual ~UpdaterContext() = default;

  // The process's own command line; filled at start-up, before any thread runs.
  CUpdaterCommandInfo& command_info() { return command_info_; }
  // Parses a command line into `record`, or into the process's own when it is null.
  bool ReadCommandLine(std::wstring_view text, CUpdaterCommandInfo* record = nullptr) {
    return (record ? *record : command_info_).ParseText(text);
  }

  // When not empty, this stands for the installed editor's version.
  std::wstring editor_version() const;
  void set_editor_version(std::wstring version);

  // The main updater window; null when there is none or it has been destroyed.
  HWND main_window() const;
  void set_main_window(HWND window) { main_window_ = window; }

  // Adds a window of the editor to those that get notices, unless it is there already.
  void AddNotifyWindow(HWND window);
  // Sends "Velmo_Updater:<subject>:" by WM_COPYDATA to each of them that still exists.
  void SendNotice(std::wstring_view subject) const;

  // Shows a message box titled GetAppTitle() and gives the button pressed.
  virtual int ShowMessage(HWND owner, const std::wstring& text, UINT style);
  // Asks whether a language file may be downloaded. Runs on the thread of the language request.
  virtual bool PromptLanguageDownload(HWND parent) = 0;

 private:
  CUpdaterCommandInfo command_info_;
  std::atomic<HWND> main_window_ = nullptr;

  mutable std::mutex mutex_;  // guards what follows
  std::wstring editor_version_;
  std::vector<HWND> notify_windows_;
};

}  // namespace updater
