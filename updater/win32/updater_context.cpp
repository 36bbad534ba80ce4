#include "updater/win32/updater_context.h"

#include <algorithm>
#include <utility>

#include "platform/paths.h"
#include "updater/paths.h"
#include "updater/win32/interface_language.h"

namespace updater {

const std::wstring& CUpdaterCommandInfo::GetProductFolder() {
  if (path_.text.empty()) path_.text = platform::GetParentDirectory(platform::GetModulePath());
  return path_.text;
}

std::wstring UpdaterContext::editor_version() const {
  const std::lock_guard lock(mutex_);
  return editor_version_;
}

void UpdaterContext::set_editor_version(std::wstring version) {
  const std::lock_guard lock(mutex_);
  editor_version_ = std::move(version);
}

HWND UpdaterContext::main_window() const {
  const HWND window = main_window_;
  return IsWindow(window) ? window : nullptr;
}

void UpdaterContext::AddNotifyWindow(HWND window) {
  const std::lock_guard lock(mutex_);
  if (std::ranges::find(notify_windows_, window) == notify_windows_.end()) {
    notify_windows_.push_back(window);
  }
}

void UpdaterContext::SendNotice(std::wstring_view subject) const {
  std::wstring text = ConcatStrings(L"Velmo_Updater:", subject) + L':';
  COPYDATASTRUCT data{.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)),
                      .lpData = text.data()};
  std::unique_lock lock(mutex_);
  const std::vector<HWND> windows = notify_windows_;
  lock.unlock();
  for (const HWND window : windows) {
    if (IsWindow(window)) SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
}

int UpdaterContext::ShowMessage(HWND owner, const std::wstring& text, UINT style) {
  return MessageBoxW(owner, text.c_str(), GetAppTitle().c_str(), style);
}

}  // namespace updater
