#include "updater/app/tray_icon.h"

#include <utility>

#include "ui/window_ref.h"
#include "updater/app/resources/ids.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/messages.h"

namespace updater {
namespace {

constexpr UINT kBalloonMilliseconds = 3500;

#ifndef _WIN64
static_assert(NOTIFYICONDATAW_V2_SIZE == 936, "the shell tells the record's version by its size");
#endif

template <size_t kSize>
void CopyCut(wchar_t (&field)[kSize], const std::wstring& text) {
  field[text.copy(field, kSize - 1)] = L'\0';
}

}  // namespace

bool TrayIcon::Add(HWND window) {
  if (present_) return false;
  data_ = {.cbSize = NOTIFYICONDATAW_V2_SIZE,
           .hWnd = window,
           .uID = kId,
           .uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP,
           .uCallbackMessage = kMsgTrayIcon,
           .hIcon = ui::ResourceIcon(IDI_UPDATER, ui::IconSize::kSmall)};
  CopyCut(data_.szTip, GetAppTitle());
  present_ = Shell_NotifyIconW(NIM_ADD, &data_);
  return present_;
}

void TrayIcon::Remove() {
  if (std::exchange(present_, false)) Shell_NotifyIconW(NIM_DELETE, &data_);
}

void TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  if (!present_) return;
  data_.uFlags = NIF_INFO;
  data_.uTimeout = kBalloonMilliseconds;
  data_.dwInfoFlags = NIIF_INFO;
  CopyCut(data_.szInfoTitle, title);
  CopyCut(data_.szInfo, text);
  Shell_NotifyIconW(NIM_MODIFY, &data_);
}

}  // namespace updater
