#pragma once

#include <string>
#include <vector>

#include "ui/worker_thread.h"
#include "updater/app/hyperlink.h"
#include "updater/app/translated_dialog.h"
#include "updater/app/tray_icon.h"
#include "updater/win32/module_manager.h"

namespace updater {

// The quiet mode: checks and downloads unseen, then announces the update in the notification area,
// from where the user opens this dialog to install it.
//
// Destroying it waits for an installer that has been started.
class CDlg_AutoUpdate final : public TranslatedDialog {
 public:
  // `reg_path` is the editor's registry key, hive first. `type` is what the service is asked for.
  CDlg_AutoUpdate(UpdaterContext& context, std::wstring reg_path, std::string type);

  // After the run: the editor's internal service has asked for something that needs a newer editor.
  bool needs_application_update() const { return needs_application_update_; }

 private:
  enum class State { kChecking, kDownloading, kReady, kInstalling, kFinished };

  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  void OnCancel() override;
  void OnDestroy() override;

  void OnListReady();
  void ChooseModules();
  void OnDownloadFinished();
  void OnAllDownloaded();
  void ShowOffers();
  void Reveal();

  void OnInstallButton();
  void StartInstalling();
  void OnInstallStarted(size_t index);
  void OnInstallFinished(int result);
  // Shows the progress in place of the description, or the other way round.
  void ShowProgress(bool installing);

  bool IsInternalService() const { return context_.command_info().internal_service(); }
  bool EditorExists() const;
  // The chosen module is a patch, and the user lets patches install without asking.
  bool IsSilentPatch() const;

  UpdaterContext& context_;
  const std::wstring reg_path_;
  const std::string type_;
  CScrivo_ModuleManager manager_;

  State state_ = State::kChecking;
  // Either the application update alone, or add-ons.
  std::vector<MODULEINFO*> to_install_;
  bool is_application_update_ = false;
  size_t download_index_ = 0;
  bool silent_ = false;
  bool needs_application_update_ = false;
  CKWHyperLink link_;
  TrayIcon tray_icon_;
  // Last, so that it has ended before anything it uses goes away.
  ui::WorkerThread install_thread_;
};

// Runs the quiet mode for a type, and the main window should the user then agree to an upgrade.
void RunAutoUpdate(UpdaterContext& context, const std::string& type);

}  // namespace updater
