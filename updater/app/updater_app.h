#pragma once

#include <optional>
#include <string>

#include "ui/application.h"
#include "updater/app/single_instance.h"
#include "updater/win32/installation_report.h"
#include "updater/win32/updater_context.h"

namespace updater {

// Decides, from the command line and from what is running already, what this process does.
class CVelmo_UpdaterApp final : public ui::Application, private UpdaterContext {
 public:
  // `command_line` is the text after the program's name.
  explicit CVelmo_UpdaterApp(std::wstring command_line);

 private:
  bool InitInstance() override;
  bool PromptLanguageDownload(HWND parent) override;

  // Both give false when the process is to end without having run a mode.
  bool RunCommandLine();
  bool RunUpdaterMode();
  // Records the editor's interface language as the updater's own.
  void ApplyEditorLanguage();

  const std::wstring command_line_;
  CCountInstalltionApp installation_counter_;
  std::optional<SingleInstance> instance_;
};

}  // namespace updater
