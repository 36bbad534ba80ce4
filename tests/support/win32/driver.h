#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win32/wait.h"
#include "ui/controls.h"
#include "ui/window_ref.h"

// Finds and works windows as a user would, from another thread or another process. The reading
// operations of ui::WindowRef and ui/controls.h work across processes as they are.
//
// An action that cannot be carried out throws, which fails the running test.
namespace test {

// What a top-level window must have; a field left out matches anything.
struct WindowQuery {
  std::wstring window_class{};
  std::wstring title{};
  // The id of one of its controls.
  int control = 0;
  // A piece of the text of one of its controls.
  std::wstring text{};
  DWORD process = 0;
  bool visible = true;
};

// The first match, or a null reference.
ui::WindowRef FindTopWindow(const WindowQuery& query);
// Gives up early when nothing can come any more.
ui::WindowRef WaitForWindow(const WindowQuery& query);
// Why no window of the test's programs can come any more: every program that the test started has
// ended (and what became of the desktop's shell, which may be why). Empty while one may still come.
std::string WhyNothingCanCome();
[[nodiscard]] bool WaitUntilClosed(ui::WindowRef window);
// The window's text as soon as it equals `expected`, else the text it had when patience ran out or
// it went away.
std::wstring WaitForText(ui::WindowRef window, const std::wstring& expected);

// Waits until the button is shown and enabled, and clicks it. Returns when the click has been
// handled or its handler is waiting for input itself. Throws when the dialog goes away meanwhile.
void Click(ui::WindowRef dialog, int button);
// Waits for the message box that contains the text, presses the button and sees the box close.
void AnswerMessageBox(const std::wstring& text, int button = IDOK);
// Selects an entry and notifies the parent.
void Choose(ui::ComboBox list, int index);
void Choose(ui::ListBox list, int index);
// Queues a press of a virtual key for the window.
void PressKey(ui::WindowRef window, int key);

// How long an action's effect may take before the action is taken for lost.
inline constexpr std::chrono::milliseconds kRepeatInterval = std::chrono::seconds(3);

// Does the action, and again after each interval, until its effect shows: for a click or key that
// a window may not take yet and then loses rather than keeps. False when patience runs out.
[[nodiscard]] bool RepeatUntil(const std::function<void()>& action,
                               const std::function<bool()>& effect,
                               std::chrono::milliseconds interval = kRepeatInterval);

enum class Mouse { kClick, kDoubleClick, kRightClick };
// Queues the mouse messages of a click at a point of the window's client area.
void ClickAt(ui::WindowRef window, POINT point, Mouse action = Mouse::kClick);

// The texts of a list box or combo box.
template <ui::ListMessages kMessages>
std::vector<std::wstring> Entries(ui::StringList<kMessages> list) {
  std::vector<std::wstring> texts;
  for (int index = 0; index < list.Count(); ++index) texts.push_back(list.ItemText(index));
  return texts;
}

}  // namespace test
