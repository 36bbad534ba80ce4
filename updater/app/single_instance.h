// How updater processes find each other, and how a later one hands its request to the first.
#pragma once

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "updater/command_info.h"

namespace updater {

// Marks this process as a running updater for as long as it lives.
class SingleInstance {
 public:
  SingleInstance();

  bool is_first() const { return static_cast<bool>(title_mutex_); }

  // For a later instance: brings the first one's window forward and, if that is the main window,
  // hands it the command line. Blocks until the request has been dealt with.
  void HandOver(const std::wstring& command_line, const CUpdaterCommandInfo& command) const;

 private:
  // Held while a request is handed over, so that two never interleave.
  platform::UniqueHandle hand_over_mutex_;
  // Never waited for: it exists only to be found.
  platform::UniqueHandle title_mutex_;
};

// The command line in a WM_COPYDATA from any process, which need not have terminated it.
std::wstring ReadHandedOverText(const COPYDATASTRUCT* data);

// What the command's "hwnd" value names; that need not be a window.
inline HWND EditorWindowOf(const CUpdaterCommandInfo& command) {
  return static_cast<HWND>(LongToHandle(command.hwnd()));
}

}  // namespace updater
