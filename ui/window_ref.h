#pragma once

#include <windows.h>

#include <string>

namespace ui {

constexpr int Width(const RECT& rect) { return rect.right - rect.left; }
constexpr int Height(const RECT& rect) { return rect.bottom - rect.top; }

enum class IconSize { kSmall, kLarge };

// An icon resource of the current module. The system owns it.
HICON ResourceIcon(UINT id, IconSize size);

// A window handle with the everyday operations on it. Owns nothing, and is cheap to copy.
class WindowRef {
 public:
  WindowRef() = default;
  explicit WindowRef(HWND handle) : handle_(handle) {}

  HWND handle() const { return handle_; }
  bool Exists() const { return IsWindow(handle_); }

  // The child with that id, as one of the types of ui/controls.h if wanted.
  template <class Control = WindowRef>
  Control Item(int id) const {
    return Control(GetDlgItem(handle_, id));
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  template <class T>
  LRESULT Send(UINT message, WPARAM wparam, T* lparam) const {
    return Send(message, wparam, reinterpret_cast<LPARAM>(lparam));
  }
  bool Post(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;

  std::wstring Text() const;
  void SetText(const std::wstring& text) const;
  HFONT Font() const;
  // The font must outlive its use by the window.
  void SetFont(HFONT font) const;
  // Makes an icon resource of the current module the window's large and small icon.
  void SetIcon(UINT id) const;

  bool IsVisible() const { return IsWindowVisible(handle_); }
  void Show(bool visible = true) const { ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE); }
  void Hide() const { Show(false); }
  bool IsEnabled() const { return IsWindowEnabled(handle_); }
  void Enable(bool enabled = true) const { EnableWindow(handle_, enabled); }
  void Disable() const { Enable(false); }
  bool HasFocus() const { return GetFocus() == handle_; }
  void Focus() const { SetFocus(handle_); }
  // Erases and paints the whole window before returning.
  void Redraw() const;

  DWORD Style() const;
  DWORD ExStyle() const;
  void ModifyStyle(DWORD remove, DWORD add) const;
  void ModifyExStyle(DWORD remove, DWORD add) const;

  RECT ClientRect() const;
  RECT ScreenRect() const;
  // A child's rectangle in its parent's client coordinates, as Move takes it.
  RECT RectInParent() const;
  void Move(const RECT& rect) const;
  // Centres a top-level window over its owner, or on the screen when the owner is not on view.
  void Center() const;

 protected:
  void set_handle(HWND handle) { handle_ = handle; }

 private:
  HWND handle_ = nullptr;
};

}  // namespace ui
