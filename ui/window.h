#pragma once

#include <windows.h>

#include <optional>

#include "ui/window_ref.h"

namespace ui {

struct Message {
  UINT id = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
};

// A handler's answer: the message's result, or std::nullopt to pass the message on.
using Reply = std::optional<LRESULT>;

// An object that receives the messages of one window, on that window's thread.
//
// A message goes to the first of these that takes it: OnReflected of the control it is about,
// OnMessage, OnCommand or OnNotify, and last the window's own procedure. An override therefore
// never needs to call the one it replaces.
class Window : public WindowRef {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Destroys a window that this object created, and lets go of one that it only subclassed.
  // Handlers are no longer called by then: use Destroy first where OnDestroy matters.
  virtual ~Window();

  // The object attached to a window of the calling thread, or null.
  static Window* FromHandle(HWND handle);

  // Attaches to an existing window. False when either side is attached already.
  bool Subclass(HWND handle);
  // Creates a child window of a registered class and attaches to it.
  bool CreateChild(const wchar_t* window_class, const wchar_t* text, DWORD style, const RECT& rect,
                   HWND parent, int id);
  void Destroy();

 protected:
  // Runs once the handle is known, before the first message.
  virtual void OnAttached() {}
  // Sees the queued messages of this window and its descendants before they are dispatched.
  // True swallows the message.
  virtual bool PreTranslateMessage(MSG&) { return false; }
  // A message that this control sent to its parent: WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or one of
  // WM_CTLCOLOR*. The parent must be a Window too.
  virtual Reply OnReflected(const Message&) { return std::nullopt; }
  virtual Reply OnMessage(const Message&) { return std::nullopt; }
  // A control's notification `code`, or a menu command (code 0). True when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
  virtual Reply OnNotify(const NMHDR&) { return std::nullopt; }
  // WM_DESTROY; the children still exist.
  virtual void OnDestroy() {}

  // Runs the window's own procedure from within a handler, for work that must follow it.
  LRESULT Default(const Message& message) const;

 private:
  friend class Dialog;
  friend bool FilterMessage(MSG& message);

  static LRESULT CALLBACK Procedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR subclass_id, DWORD_PTR self) noexcept;
  virtual bool HandleDialogKeys(MSG&) { return false; }
  Reply Route(const Message& message);
  void Detach();

  bool owns_window_ = false;
};

// Offers a queued message to PreTranslateMessage of its window and of that window's ancestors,
// innermost first, and to the keyboard handling of the dialogs among them. True when it was taken.
// The layer's own loops call this; a plug-in calls it from its host's message filter.
bool FilterMessage(MSG& message);

}  // namespace ui
