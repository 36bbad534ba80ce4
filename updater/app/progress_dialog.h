#pragma once

#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/worker_thread.h"
#include "updater/app/translated_dialog.h"
#include "updater/win32/module_manager.h"

namespace updater {

struct ProgressDialogOptions {
  std::string mode;
  // Taken over, with its queued modules. Without one the dialog makes its own from `mode` and
  // `skip_installed`.
  std::unique_ptr<CScrivo_ModuleManager> manager;
  bool skip_installed = false;
  bool close_when_done = false;
  // Downloading starts as soon as the list is known.
  bool auto_start = false;
  // The packages were chosen from disk, and are installed at once.
  bool local_packages = false;
};

// The compact progress dialog: installs the modules of a download list, having first downloaded
// them unless they are local packages.
//
// Destroying it waits for an installer that has been started.
class CScrivo_DlgUpdateManager final : public TranslatedDialog {
 public:
  CScrivo_DlgUpdateManager(UpdaterContext& context, ProgressDialogOptions options);

 private:
  enum class State { kListing, kSumming, kReady, kDownloading, kPaused, kInstalling, kFinished };

  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  void OnCancel() override;
  void OnDestroy() override { install_thread_.RequestStop(); }

  void OnListReady(bool found);
  void PressButton();
  void SetState(State state, UINT button_label);
  void DownloadNextModule();
  void ShowStatus(UINT activity, const MODULEINFO& module, const std::wstring& name);
  void ShowModuleFile(const MODULEINFO* module);
  void ShowTimeRemaining(uint32_t received, uint32_t rate);

  void StartInstalling();
  void OnInstallStarted(const MODULEINFO* module);
  void OnInstallFinished(int result);
  // Leaves the dialog with a text and an OK button.
  void Finish(UINT text);

  // The listed module at an address that came in a message, else null.
  const MODULEINFO* ListedModuleAt(uintptr_t address) const;
  ui::ProgressBar progress() const { return Item<ui::ProgressBar>(IDC_PROGRESS); }

  ProgressDialogOptions options_;
  CScrivo_ModuleManager& manager_;
  State state_ = State::kListing;
  // Last, so that it has ended before anything it uses goes away.
  ui::WorkerThread install_thread_;
};

}  // namespace updater
