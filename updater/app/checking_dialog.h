#pragma once

#include <memory>
#include <string>

#include "updater/app/translated_dialog.h"
#include "updater/win32/module_manager.h"

namespace updater {

// Shows the progress of an update request. Ends with IDOK when the answer has been read.
class CScrivo_UpdateChecking final : public TranslatedDialog {
 public:
  CScrivo_UpdateChecking(UpdaterContext& context, std::string mode);

  // After IDOK: the manager that holds the answer.
  std::unique_ptr<CScrivo_ModuleManager> TakeManager() { return std::move(manager_); }

 private:
  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  // Enter must not pass for an answer.
  void OnOK() override {}
  void OnCancel() override;
  void OnRequestFailed();

  UpdaterContext& context_;
  std::unique_ptr<CScrivo_ModuleManager> manager_;
};

// The whole interactive update: the check, the chooser, and the main window for what was chosen.
void CheckForUpdates(UpdaterContext& context);

}  // namespace updater
