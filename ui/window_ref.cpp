#include "ui/window_ref.h"

#include <algorithm>

#include "platform/resources.h"

namespace ui {
namespace {

void ModifyBits(HWND window, int index, DWORD remove, DWORD add) {
  const DWORD bits = GetWindowLongW(window, index);
  SetWindowLongW(window, index, static_cast<LONG>((bits & ~remove) | add));
}

RECT WorkAreaNear(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// Where a span starts that is centred on `middle` and pushed into [low, high). The low edge wins,
// so that the title bar of an oversized window stays in reach.
int CenteredStart(int middle, int length, int low, int high) {
  return std::max(low, std::min(middle - length / 2, high - length));
}

}  // namespace

HICON ResourceIcon(UINT id, IconSize size) {
  const int side = GetSystemMetrics(size == IconSize::kSmall ? SM_CXSMICON : SM_CXICON);
  return static_cast<HICON>(LoadImageW(platform::CurrentModule(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       side, side, LR_SHARED));
}

LRESULT WindowRef::Send(UINT message, WPARAM wparam, LPARAM lparam) const {
  return SendMessageW(handle_, message, wparam, lparam);
}

bool WindowRef::Post(UINT message, WPARAM wparam, LPARAM lparam) const {
  // Posting to a null window would reach the calling thread's own queue.
  return handle_ && PostMessageW(handle_, message, wparam, lparam);
}

std::wstring WindowRef::Text() const {
  // The messages, unlike GetWindowText, also reach the controls of another process.
  std::wstring text(Send(WM_GETTEXTLENGTH), L'\0');
  text.resize(Send(WM_GETTEXT, text.size() + 1, text.data()));
  return text;
}

void WindowRef::SetText(const std::wstring& text) const { Send(WM_SETTEXT, 0, text.c_str()); }

HFONT WindowRef::Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

void WindowRef::SetFont(HFONT font) const {
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void WindowRef::SetIcon(UINT id) const {
  Send(WM_SETICON, ICON_BIG, ResourceIcon(id, IconSize::kLarge));
  Send(WM_SETICON, ICON_SMALL, ResourceIcon(id, IconSize::kSmall));
}

void WindowRef::Redraw() const {
  // A null window would stand for the whole desktop.
  if (handle_) RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

DWORD WindowRef::Style() const { return GetWindowLongW(handle_, GWL_STYLE); }

DWORD WindowRef::ExStyle() const { return GetWindowLongW(handle_, GWL_EXSTYLE); }

void WindowRef::ModifyStyle(DWORD remove, DWORD add) const {
  ModifyBits(handle_, GWL_STYLE, remove, add);
}

void WindowRef::ModifyExStyle(DWORD remove, DWORD add) const {
  ModifyBits(handle_, GWL_EXSTYLE, remove, add);
}

RECT WindowRef::ClientRect() const {
  RECT rect{};
  GetClientRect(handle_, &rect);
  return rect;
}

RECT WindowRef::ScreenRect() const {
  RECT rect{};
  GetWindowRect(handle_, &rect);
  return rect;
}

RECT WindowRef::RectInParent() const {
  RECT rect = ScreenRect();
  MapWindowPoints(HWND_DESKTOP, GetAncestor(handle_, GA_PARENT), reinterpret_cast<POINT*>(&rect),
                  2);
  return rect;
}

void WindowRef::Move(const RECT& rect) const {
  SetWindowPos(handle_, nullptr, rect.left, rect.top, Width(rect), Height(rect),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowRef::Center() const {
  const WindowRef owner(GetWindow(handle_, GW_OWNER));
  const bool over_owner = owner.IsVisible() && !IsIconic(owner.handle());
  const RECT screen = WorkAreaNear(over_owner ? owner.handle() : handle_);
  const RECT target = over_owner ? owner.ScreenRect() : screen;
  const RECT own = ScreenRect();
  const int x =
      CenteredStart(target.left + Width(target) / 2, Width(own), screen.left, screen.right);
  const int y =
      CenteredStart(target.top + Height(target) / 2, Height(own), screen.top, screen.bottom);
  Move({x, y, x + Width(own), y + Height(own)});
}

}  // namespace ui
