// The main window's tray icon and pop-up menus.

#include <windowsx.h>

#include <array>
#include <cstddef>

#include "platform/resources.h"
#include "ui/gdi.h"
#include "updater/app/main_window.h"

namespace updater {
namespace {

platform::UniqueMenu LoadTranslatedMenu(UINT id) {
  platform::UniqueMenu menu(LoadMenuW(platform::CurrentModule(), MAKEINTRESOURCEW(id)));
  ApplyMenuLanguage(platform::CurrentModule(), menu.get(), id);
  return menu;
}

std::wstring FirstItemText(HMENU menu) {
  std::array<wchar_t, 256> text{};
  GetMenuStringW(menu, 0, text.data(), text.size(), MF_BYPOSITION);
  return text.data();
}

int WidthInMenuFont(const std::wstring& text) {
  // The size that every version of the system accepts.
  NONCLIENTMETRICSW metrics{.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)};
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return 0;
  return ui::MeasureText(text, platform::UniqueFont(CreateFontIndirectW(&metrics.lfMenuFont)).get())
      .cx;
}

}  // namespace

void CScrivo_DlgUpdateManagerList::GoToTray() {
  if (tray_icon_.Add(handle())) Hide();
}

void CScrivo_DlgUpdateManagerList::LeaveTray() {
  if (!tray_icon_.IsPresent()) return;
  Show();
  tray_icon_.Remove();
}

void CScrivo_DlgUpdateManagerList::OnTrayEvent(UINT mouse_message) {
  switch (mouse_message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      LeaveTray();
      SetForegroundWindow(handle());
      Focus();
      break;
    case WM_RBUTTONDOWN:
      ShowTrayMenu();
      break;
    case NIN_BALLOONUSERCLICK:
      LeaveTray();
      break;
  }
}

void CScrivo_DlgUpdateManagerList::ShowTrayMenu() {
  const platform::UniqueMenu menu = LoadTranslatedMenu(IDM_TRAY_MENU);
  const HMENU popup = GetSubMenu(menu.get(), 0);
  const int offset =
      WidthInMenuFont(FirstItemText(menu.get())) * static_cast<int>(FirstItemText(popup).size());
  POINT cursor{};
  GetCursorPos(&cursor);
  // Only the menu of the foreground window closes when the user clicks elsewhere.
  SetForegroundWindow(handle());
  TrackPopupMenu(popup, TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, cursor.x - offset, cursor.y, 0, handle(),
                 nullptr);
  // Without a message after it, the menu would vanish at once the next time.
  Post(WM_NULL);
}

void CScrivo_DlgUpdateManagerList::ShowItemMenu(int row) {
  const MODULEINFO* module = queue_.ModuleAt(row);
  if (!module) return;
  const platform::UniqueMenu menu = LoadTranslatedMenu(IDM_ITEM_MENU);
  if (queue_.IsInProgress(module)) EnableMenuItem(menu.get(), ID_DELETE_ITEM, MF_GRAYED);
  const DWORD position = GetMessagePos();
  TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_RIGHTBUTTON, GET_X_LPARAM(position),
                 GET_Y_LPARAM(position), 0, handle(), nullptr);
}

}  // namespace updater
