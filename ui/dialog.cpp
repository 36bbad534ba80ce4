/*
 * Creates every dialog modeless and makes it modal by disabling the owner and pumping messages
 * until there is a result. WM_INITDIALOG ties the new window to its object, after which OK and
 * Cancel commands reach the virtual handlers. `result_` links the two ends: EndDialog sets it and
 * the loop in DoModal watches it.
 */
#include "ui/dialog.h"

#include <utility>

#include "platform/resources.h"
#include "ui/common_controls.h"
#include "ui/message_loop.h"

namespace ui {
namespace {

// A child is replaced by its top-level window, since that is what has to be disabled. With no
// active window the result is null.
HWND TopLevelOwner(HWND requested) {
  if (requested) return GetAncestor(requested, GA_ROOT);
  const HWND active = GetActiveWindow();
  return IsWindowVisible(active) ? active : nullptr;
}

void RegisterCommonControls() {
  const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  RegisterControlClasses(classes);
}

}  // namespace

int Dialog::DoModal(HWND owner) {
  if (handle()) return kNotCreated;
  owner = TopLevelOwner(owner);
  modal_ = true;
  // An owner that is already disabled, say by an outer dialog, is not recorded and so stays
  // disabled afterwards.
  if (IsWindowEnabled(owner)) {
    disabled_owner_ = owner;
    EnableWindow(owner, FALSE);
  }
  const bool created = Create(owner);
  // OnInitDialog has already run inside Create and may have ended the dialog, which then never
  // appears.
  if (created && !stay_hidden_ && !HasEnded()) ShowWindow(handle(), SW_SHOWNORMAL);
  // The test of the handle ends the loop when the window is destroyed without EndDialog; the
  // result is then IDCANCEL.
  PumpMessagesUntil([this] { return HasEnded() || !handle(); });
  ReleaseOwner();
  Destroy();
  modal_ = false;
  return result_.value_or(created ? IDCANCEL : kNotCreated);
}

bool Dialog::Create(HWND parent) {
  if (handle()) return false;
  RegisterCommonControls();
  // Cleared before the window is made, because OnInitDialog runs within that call and may set both
  // again.
  result_.reset();
  stay_hidden_ = false;
  return CreateDialogParamW(platform::CurrentModule(), MAKEINTRESOURCEW(template_id_), parent,
                            DialogProcedure, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::EndDialog(int result) {
  if (!modal_ || HasEnded()) return;
  result_ = result;
  // The owner comes first: while it is disabled, hiding would activate some other program.
  ReleaseOwner();
  Hide();
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND handle, UINT id, WPARAM wparam,
                                         LPARAM lparam) noexcept {
  auto* dialog = static_cast<Dialog*>(FromHandle(handle));
  // Messages that arrive before WM_INITDIALOG find no object yet and are left to the system.
  if (!dialog) return id == WM_INITDIALOG && reinterpret_cast<Dialog*>(lparam)->Initialize(handle);
  return id == WM_COMMAND && dialog->HandleStandardCommand(LOWORD(wparam));
}

bool Dialog::HandleDialogKeys(MSG& message) {
  const bool is_input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                        (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
  // Such a page leaves its keys to the parent, whose Tab order takes in the page's controls.
  const bool parent_navigates = (Style() & WS_CHILD) && (ExStyle() & WS_EX_CONTROLPARENT);
  return is_input && !parent_navigates && IsDialogMessageW(handle(), &message);
}

bool Dialog::Initialize(HWND window) {
  if (!Subclass(window)) {
    DestroyWindow(window);
    return false;
  }
  owns_window_ = true;
  const RECT before = ScreenRect();
  const bool default_focus = OnInitDialog();
  const RECT after = ScreenRect();
  // Only the top left corner counts, so a dialog that OnInitDialog merely resized is still
  // centred.
  if (modal_ && before.left == after.left && before.top == after.top) Center();
  // Focusing a control would activate the dialog, which a hidden one must not be.
  return default_focus && !stay_hidden_ && !HasEnded();
}

bool Dialog::HandleStandardCommand(int id) {
  if (id != IDOK && id != IDCANCEL) return false;
  // Enter and Esc send these ids even when the button is disabled, so the command is swallowed
  // here. A missing button blocks nothing.
  if (const WindowRef button = Item(id); button.Exists() && !button.IsEnabled()) return true;
  if (id == IDOK) {
    OnOK();
  } else {
    OnCancel();
  }
  return true;
}

void Dialog::ReleaseOwner() {
  if (const HWND owner = std::exchange(disabled_owner_, nullptr)) EnableWindow(owner, TRUE);
}

DialogClass::DialogClass(const wchar_t* name) : name_(name) {
  WNDCLASSW window_class{};
  if (!GetClassInfoW(nullptr, L"#32770", &window_class)) return;
  // The copy keeps the system's window procedure and extra bytes, which dialogs rely on, but
  // becomes local to this module.
  window_class.style &= ~CS_GLOBALCLASS;
  window_class.hInstance = platform::CurrentModule();
  window_class.lpszClassName = name;
  registered_ = RegisterClassW(&window_class) != 0;
}

DialogClass::~DialogClass() {
  // After a failed registration the name may belong to someone else's class, which must stay.
  if (registered_) UnregisterClassW(name_, platform::CurrentModule());
}

}  // namespace ui
