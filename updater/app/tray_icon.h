#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace updater {

// The updater's icon in the notification area, removed at the latest with this object. Mouse events
// reach its window as kMsgTrayIcon, with kId as wParam and the mouse message as lParam.
class TrayIcon {
 public:
  static constexpr UINT kId = 10730;

  TrayIcon() = default;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon() { Remove(); }

  bool IsPresent() const { return present_; }
  // False when the icon is there already or cannot be added.
  bool Add(HWND window);
  void Remove();
  // Does nothing while the icon is not present.
  void ShowBalloon(const std::wstring& title, const std::wstring& text);

 private:
  NOTIFYICONDATAW data_{};
  bool present_ = false;
};

}  // namespace updater
