// summarize IN.pdf OUT.pdf LAYOUT SORT: opens a file in the stand-in editor, has the real Notewise
// library summarise it through its dialog, and keeps a copy of the summary.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/text.h"
#include "testbed/editor/win32/windows_editor.h"
#include "testbed/summary/dialog_user.h"

namespace {

void Summarize(const std::filesystem::path& input, const std::filesystem::path& output, int layout,
               int sort_key) {
  editor::WindowsEditor editor;
  editor.LoadPlugin(test::BinFolder() / "Notewise.dll");
  editor.Open(input);
  const editor::Command* command = editor.ribbon.FindElement(testbed::kSummarizeElement);
  if (!command) throw std::runtime_error("the plug-in added no command");
  if (!command->IsEnabled()) {
    throw std::runtime_error("the file does not allow copying its content");
  }

  const auto messages = testbed::UseSettingsDialog(*command, [&](ui::WindowRef dialog) {
    test::Click(dialog, IDC_LINES_SEPARATE + layout);
    test::Choose(dialog.Item<ui::ComboBox>(IDC_SORT_KEY), sort_key);
    test::Click(dialog, IDOK);
  });
  if (!messages.empty()) throw std::runtime_error(platform::Narrow(messages.front()));

  // The folder is the editor's own, and empty again once the plug-in is unloaded.
  const std::filesystem::directory_iterator summary(editor.temp_folder);
  if (summary == end(summary)) throw std::runtime_error("the plug-in wrote no summary");
  test::WriteBytes(output, test::ReadBytes(summary->path()));

  editor.UnloadPlugins();
  const std::vector<std::string> complaints = editor.Complaints();
  if (!complaints.empty()) throw std::runtime_error(complaints.front());
}

}  // namespace

int wmain(int count, wchar_t** arguments) try {
  if (count != 5) throw std::runtime_error("usage: summarize IN.pdf OUT.pdf LAYOUT SORT");
  Summarize(arguments[1], arguments[2], std::stoi(arguments[3]), std::stoi(arguments[4]));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
