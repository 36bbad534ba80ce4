// Plays the user of Notewise's settings dialog.
#pragma once

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "plugins/host/win32/text.h"
#include "plugins/summary/resource.h"
#include "testbed/editor/editor.h"
#include "tests/support/win32/driver.h"

namespace testbed {

inline constexpr char kSummarizeElement[] = "Comment_Panel_Summarize";

// The id of a message box's text differs between systems, so this goes by the control's class.
inline std::wstring MessageIn(ui::WindowRef box) {
  std::wstring message;
  for (HWND label = nullptr; (label = FindWindowExW(box.handle(), label, L"Static", nullptr));) {
    const ui::WindowRef control(label);
    if ((control.Style() & SS_TYPEMASK) != SS_ICON) message += control.Text();
  }
  return message;
}

// Clicks the command, which must be enabled, while another thread calls `work` with the dialog.
// `work` ends by pressing OK or Cancel. Gives the texts of the message boxes that followed.
template <class Work>
std::vector<std::wstring> UseSettingsDialog(const editor::Command& command, Work work) {
  constexpr std::chrono::milliseconds kPause(10);
  const DWORD process = GetCurrentProcessId();
  const std::wstring editor_name = host::ToWindows(editor::Editor::kName);

  auto user = std::async(std::launch::async, [&] {
    const ui::WindowRef dialog = test::WaitForWindow({.control = IDC_PREVIEW, .process = process});
    try {
      work(dialog);
    } catch (...) {
      dialog.Post(WM_COMMAND, IDCANCEL);
      throw;
    }
    // The dialog exists until the summary is done, however long that takes.
    std::vector<std::wstring> messages;
    for (; dialog.Exists(); std::this_thread::sleep_for(kPause)) {
      const ui::WindowRef box = test::FindTopWindow({.title = editor_name, .process = process});
      if (!box.Exists()) continue;
      messages.push_back(MessageIn(box));
      test::AnswerMessageBox(messages.back());
    }
    return messages;
  });
  command.Click();
  return user.get();
}

}  // namespace testbed
