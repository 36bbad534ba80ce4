#pragma once

#include <windows.h>

#include <optional>

#include "ui/window.h"

namespace ui {

// A dialog made from a template of the module that this code is linked into, either modal or
// modeless (a child page, or a hidden window that only receives messages).
class Dialog : public Window {
 public:
  // What DoModal returns when the dialog could not be created.
  static constexpr int kNotCreated = -1;

  explicit Dialog(UINT template_id) : template_id_(template_id) {}

  UINT template_id() const { return template_id_; }

  // Runs the dialog, centred unless OnInitDialog moved it, and returns the value given to
  // EndDialog. The owner is disabled meanwhile; without one the thread's active window stands in.
  int DoModal(HWND owner = nullptr);
  // Creates the dialog modeless. It lives until Destroy or the end of this object. A child page
  // with the style DS_CONTROL shares the keyboard navigation of its parent.
  bool Create(HWND parent);

  // Hides a modal dialog at once and makes DoModal return when the running handler has. Only the
  // first call counts.
  void EndDialog(int result);
  bool HasEnded() const { return result_.has_value(); }

 protected:
  // The controls exist and nothing is shown yet. True lets the system choose the focused control.
  virtual bool OnInitDialog() { return true; }
  // IDOK and IDCANCEL, from their buttons, Enter, Esc and the close box. Not called while the
  // button of that id is disabled.
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  // From OnInitDialog: DoModal runs without showing a dialog whose template lacks WS_VISIBLE.
  void StayHidden() { stay_hidden_ = true; }

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND handle, UINT id, WPARAM wparam,
                                          LPARAM lparam) noexcept;
  bool HandleDialogKeys(MSG& message) override;
  bool Initialize(HWND window);
  bool HandleStandardCommand(int id);
  void ReleaseOwner();

  UINT template_id_;
  bool modal_ = false;
  bool stay_hidden_ = false;
  HWND disabled_owner_ = nullptr;
  std::optional<int> result_;
};

// Registers a copy of the system's dialog class under another name, for templates with a CLASS
// statement; other processes can then find such a dialog by that name. `name` must outlive it.
class DialogClass {
 public:
  explicit DialogClass(const wchar_t* name);
  DialogClass(const DialogClass&) = delete;
  DialogClass& operator=(const DialogClass&) = delete;
  ~DialogClass();

 private:
  const wchar_t* name_;
  bool registered_ = false;
};

}  // namespace ui
