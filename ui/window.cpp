#include "ui/window.h"

#include <array>
#include <cwchar>

#include "platform/resources.h"
#include "ui/common_controls.h"

namespace ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The window property that points to the attached object. Its name differs between modules, so
// that two plug-ins in one process never take each other's objects for their own.
const wchar_t* ObjectProperty() {
  static const auto name = [] {
    std::array<wchar_t, 32> text{};
    std::swprintf(text.data(), text.size(), L"ui.Window.%p",
                  static_cast<void*>(platform::CurrentModule()));
    return text;
  }();
  return name.data();
}

// The control that a parent's message is about, or null.
HWND ControlOf(const Message& message) {
  if (message.id == WM_COMMAND ||
      (message.id >= WM_CTLCOLORMSGBOX && message.id <= WM_CTLCOLORSTATIC)) {
    return reinterpret_cast<HWND>(message.lparam);
  }
  if (message.lparam == 0) return nullptr;
  if (message.id == WM_NOTIFY) return reinterpret_cast<const NMHDR*>(message.lparam)->hwndFrom;
  if (message.id == WM_DRAWITEM) {
    return reinterpret_cast<const DRAWITEMSTRUCT*>(message.lparam)->hwndItem;
  }
  return nullptr;
}

HWND ParentOfChild(HWND window) {
  return (WindowRef(window).Style() & WS_CHILD) ? GetParent(window) : nullptr;
}

}  // namespace

Window::~Window() {
  const HWND window = handle();
  if (!window) return;
  Detach();
  if (owns_window_) DestroyWindow(window);
}

Window* Window::FromHandle(HWND handle) {
  if (!handle || GetWindowThreadProcessId(handle, nullptr) != GetCurrentThreadId()) return nullptr;
  return static_cast<Window*>(GetPropW(handle, ObjectProperty()));
}

bool Window::Subclass(HWND window) {
  if (handle() || !window || FromHandle(window)) return false;
  if (!SetSubclass(window, Procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    return false;
  }
  SetPropW(window, ObjectProperty(), this);
  set_handle(window);
  owns_window_ = false;
  OnAttached();
  return true;
}

bool Window::CreateChild(const wchar_t* window_class, const wchar_t* text, DWORD style,
                         const RECT& rect, HWND parent, int id) {
  const HWND window =
      CreateWindowExW(0, window_class, text, style | WS_CHILD, rect.left, rect.top, Width(rect),
                      Height(rect), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      platform::CurrentModule(), nullptr);
  if (!Subclass(window)) {
    if (window) DestroyWindow(window);
    return false;
  }
  owns_window_ = true;
  return true;
}

void Window::Destroy() {
  if (handle()) DestroyWindow(handle());
}

LRESULT Window::Default(const Message& message) const {
  return CallNextSubclass(handle(), message.id, message.wparam, message.lparam);
}

LRESULT CALLBACK Window::Procedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                   DWORD_PTR self) noexcept {
  Window& window = *reinterpret_cast<Window*>(self);
  if (id == WM_NCDESTROY) {
    window.Detach();
  } else if (const Reply reply = window.Route({id, wparam, lparam})) {
    return *reply;
  }
  return CallNextSubclass(handle, id, wparam, lparam);
}

Reply Window::Route(const Message& message) {
  if (Window* control = FromHandle(ControlOf(message)); control && control != this) {
    if (const Reply reply = control->OnReflected(message)) return reply;
  }
  if (const Reply reply = OnMessage(message)) return reply;
  if (message.id == WM_COMMAND && OnCommand(LOWORD(message.wparam), HIWORD(message.wparam))) {
    return 0;
  }
  if (message.id == WM_NOTIFY && message.lparam != 0) {
    return OnNotify(*reinterpret_cast<const NMHDR*>(message.lparam));
  }
  if (message.id == WM_DESTROY) OnDestroy();
  return std::nullopt;
}

void Window::Detach() {
  RemovePropW(handle(), ObjectProperty());
  RemoveSubclass(handle(), Procedure, kSubclassId);
  set_handle(nullptr);
}

bool FilterMessage(MSG& message) {
  for (HWND handle = message.hwnd; handle; handle = ParentOfChild(handle)) {
    Window* window = Window::FromHandle(handle);
    if (window && (window->PreTranslateMessage(message) || window->HandleDialogKeys(message))) {
      return true;
    }
  }
  return false;
}

}  // namespace ui
