/*
 * Windows are found by enumeration and worked by messages, so the same code serves this process
 * and others. WaitForWindow repeats FindTopWindow, which puts each top-level window through
 * Matches, and gives up early once WhyNothingCanCome has a reason. Click and Choose go through
 * Deliver, which waits for the handler; PressKey and ClickAt only post, so their callers must wait
 * for the effect themselves, for instance with RepeatUntil.
 */
#include "tests/support/win32/driver.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tests/support/win32/desktop_shell.h"
#include "tests/support/win32/failure_pictures.h"
#include "tests/support/win32/program.h"

namespace test {
namespace {

// Every program that works windows leaves a picture of the screen where one of its tests fails.
[[maybe_unused]] const bool kKeepsPictures = [] {
  // Runs while this file's statics are initialised, so no test has to ask for the pictures.
  KeepPicturesOfFailures();
  return true;
}();

// Serves EnumWindows and EnumChildWindows alike. `windows` must carry the address of a vector of
// ui::WindowRef; returning TRUE keeps the enumeration going.
BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<ui::WindowRef>*>(windows)->emplace_back(window);
  return TRUE;
}

// Reads the stored text without a message, so a busy or foreign window cannot block the search.
std::wstring StoredText(ui::WindowRef window) {
  // Zero-filled, so a window without text gives an empty string. Longer texts are cut to 2047
  // characters.
  std::array<wchar_t, 2048> text{};
  InternalGetWindowText(window.handle(), text.data(), text.size());
  return text.data();
}

// Case counts here, although Windows ignores it in class names: a query must spell the class as it
// was registered.
bool HasClass(ui::WindowRef window, const std::wstring& name) {
  std::array<wchar_t, 256> actual{};
  GetClassNameW(window.handle(), actual.data(), actual.size());
  return name == actual.data();
}

// EnumChildWindows also visits children of children, so the text may sit at any depth.
bool ShowsText(ui::WindowRef window, const std::wstring& piece) {
  std::vector<ui::WindowRef> controls;
  EnumChildWindows(window.handle(), Collect, reinterpret_cast<LPARAM>(&controls));
  for (const ui::WindowRef control : controls) {
    if (StoredText(control).find(piece) != std::wstring::npos) return true;
  }
  return false;
}

bool Matches(ui::WindowRef window, const WindowQuery& query) {
  DWORD process = 0;
  GetWindowThreadProcessId(window.handle(), &process);
  // Empty strings and zeros are skipped, but `visible` is compared every time: a hidden window is
  // found only by a query that sets it to false. ShowsText comes last because it has to enumerate
  // all the children.
  return window.IsVisible() == query.visible && (!query.process || query.process == process) &&
         (query.window_class.empty() || HasClass(window, query.window_class)) &&
         (query.title.empty() || StoredText(window) == query.title) &&
         (!query.control || window.Item(query.control).Exists()) &&
         (query.text.empty() || ShowsText(window, query.text));
}

std::string Ascii(const std::wstring& text) {
  std::string ascii;
  for (const wchar_t letter : text) ascii += letter < 0x80 ? static_cast<char>(letter) : '?';
  return ascii;
}

// Delivers a message ahead of any later one, without waiting for a handler that opens a dialog.
void Deliver(ui::WindowRef window, UINT message, WPARAM wparam, LPARAM lparam) {
  // For a window of another thread this returns at once. The WM_NULL sent after it is answered
  // only when that thread takes sent messages again: after the handler has returned, or while a
  // dialog that it opened runs its message loop. The wait ends after kPatience at the latest, and
  // its result is dropped.
  SendNotifyMessageW(window.handle(), message, wparam, lparam);
  SendMessageTimeoutW(window.handle(), WM_NULL, 0, 0, SMTO_NORMAL,
                      static_cast<UINT>(kPatience.count()), nullptr);
}

// A selection made by message does not notify the parent, so this sends the WM_COMMAND that the
// control would send: id in the low word, code in the high word. Id 5 with code 1 gives
// 0x00010005.
void NotifyParent(ui::WindowRef control, int code) {
  Deliver(ui::WindowRef(GetParent(control.handle())), WM_COMMAND,
          MAKEWPARAM(GetDlgCtrlID(control.handle()), code),
          reinterpret_cast<LPARAM>(control.handle()));
}

}  // namespace

ui::WindowRef FindTopWindow(const WindowQuery& query) {
  std::vector<ui::WindowRef> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  for (const ui::WindowRef window : windows) {
    if (Matches(window, query)) return window;
  }
  return {};
}

ui::WindowRef WaitForWindow(const WindowQuery& query) {
  ui::WindowRef window;
  std::string why_not;
  // Each round searches first, so a window that is there wins even if every program has ended, and
  // why_not is then still empty. When patience runs out both stay empty, which the message reports
  // as "none came in time".
  if (WaitUntil([&] {
        return (window = FindTopWindow(query)).handle() != nullptr ||
               !(why_not = WhyNothingCanCome()).empty();
      }) &&
      why_not.empty()) {
    return window;
  }
  throw std::runtime_error("no window with class '" + Ascii(query.window_class) + "', title '" +
                           Ascii(query.title) + "', control " + std::to_string(query.control) +
                           " and text '" + Ascii(query.text) +
                           "': " + (why_not.empty() ? "none came in time" : why_not));
}

std::string WhyNothingCanCome() {
  // Also false when no Program object exists, so a test that opens windows in its own process gets
  // the whole wait.
  if (!Program::AllHaveEnded()) return {};
  const std::string fault = DesktopShellFault();
  return "every program that the test started has ended" + (fault.empty() ? "" : ", and " + fault);
}

bool WaitUntilClosed(ui::WindowRef window) {
  return WaitUntil([&] { return !window.Exists(); });
}

std::wstring WaitForText(ui::WindowRef window, const std::wstring& expected) {
  std::wstring last;
  // Exists is asked first, so that a window that has gone ends the wait and the last text read is
  // kept. The caller has to compare the result.
  static_cast<void>(
      WaitUntil([&] { return !window.Exists() || (last = window.Text()) == expected; }));
  return last;
}

void Click(ui::WindowRef dialog, int button) {
  const ui::WindowRef control = dialog.Item(button);
  // A button that vanishes ends this wait too, hence the second question after it: without that, a
  // click on a dead handle would pass for done.
  if (!WaitUntil(
          [&] { return !control.Exists() || (control.IsVisible() && control.IsEnabled()); }) ||
      !control.Exists()) {
    throw std::runtime_error("button " + std::to_string(button) + " cannot be clicked" +
                             (control.Exists() ? "" : ": it is gone"));
  }
  Deliver(control, BM_CLICK, 0, 0);
}

void AnswerMessageBox(const std::wstring& text, int button) {
  // Ordinary dialogs share the class #32770, so the text is what singles out the box and should
  // occur in no other open dialog.
  const ui::WindowRef box = WaitForWindow({.window_class = L"#32770", .text = text});
  // Windows gives the only button of a plain box the id of Cancel.
  Click(box, button == IDOK && !box.Item(IDOK).Exists() ? IDCANCEL : button);
  if (!WaitUntilClosed(box)) throw std::runtime_error("the box stays open: " + Ascii(text));
}

// Selects first, so that the parent's handler already reads the new selection.
void Choose(ui::ComboBox list, int index) {
  list.Select(index);
  NotifyParent(list, CBN_SELCHANGE);
}

void Choose(ui::ListBox list, int index) {
  list.Select(index);
  NotifyParent(list, LBN_SELCHANGE);
}

void PressKey(ui::WindowRef window, int key) {
  constexpr DWORD kOnePress = 1;
  // For WM_KEYUP: repeat count 1, bit 30 for a key that was down, bit 31 for its release.
  constexpr DWORD kRelease = 0xC0000001;
  window.Post(WM_KEYDOWN, key, kOnePress);
  window.Post(WM_KEYUP, key, kRelease);
}

// The action must bear repeating, as an earlier one may still be taking effect. The last wait is
// cut to the time left: with an interval of 3 s and 1 s to go, it lasts 1 s.
bool RepeatUntil(const std::function<void()>& action, const std::function<bool()>& effect,
                 std::chrono::milliseconds interval) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) return false;
    action();
    if (WaitUntil(effect, std::min(interval, left))) return true;
  }
}

void ClickAt(ui::WindowRef window, POINT point, Mouse action) {
  // x goes into the low word and y into the high one: (10, 20) becomes 0x0014000A. The real cursor
  // does not move.
  const LPARAM position = MAKELPARAM(point.x, point.y);
  if (action == Mouse::kRightClick) {
    window.Post(WM_RBUTTONDOWN, MK_RBUTTON, position);
    window.Post(WM_RBUTTONUP, 0, position);
    return;
  }
  window.Post(WM_LBUTTONDOWN, MK_LBUTTON, position);
  window.Post(WM_LBUTTONUP, 0, position);
  if (action == Mouse::kDoubleClick) {
    // Windows makes double clicks from real input, not from posted messages, so the second press
    // is posted as WM_LBUTTONDBLCLK outright.
    window.Post(WM_LBUTTONDBLCLK, MK_LBUTTON, position);
    window.Post(WM_LBUTTONUP, 0, position);
  }
}

}  // namespace test
