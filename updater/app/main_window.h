#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/worker_thread.h"
#include "updater/app/queue_view.h"
#include "updater/app/translated_dialog.h"
#include "updater/app/tray_icon.h"
#include "updater/win32/module_manager.h"

namespace updater {

struct MainWindowOptions {
  // A run mode of product_names.h, a component's name, or a language request.
  std::string mode;
  // Taken over. Without one the window makes its own from `mode` and `skip_installed`.
  std::unique_ptr<CScrivo_ModuleManager> manager;
  bool skip_installed = false;
  // Downloading starts as soon as the list is filled.
  bool auto_start = false;
  // The packages count as chosen from disk, and the window starts nothing by itself.
  bool local_packages = false;
};

// The main updater window: downloads and installs the queued modules one after the other, and takes
// the requests of later instances. For a language request it works hidden.
//
// Destroying it waits for an installer that has been started.
class CScrivo_DlgUpdateManagerList final : public TranslatedDialog {
 public:
  CScrivo_DlgUpdateManagerList(UpdaterContext& context, MainWindowOptions options);

 private:
  // What the one button does next follows from this.
  enum class State { kIdle, kReady, kDownloading, kPaused, kFinished };
  // Where the modules that are to be listed come from.
  enum class ListSource { kChooser, kAnswer, kComponentRequest };

  // Set-up and routing (main_window.cpp).

  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  ui::Reply OnNotify(const NMHDR& header) override;
  // There is no OK button, and Enter must not close the window behind a running download.
  void OnOK() override {}
  void OnCancel() override;
  void OnDestroy() override;
  void StartWork();
  void Quit();
  void Notify(const std::wstring& text);
  bool IsLanguageRequest() const;
  ui::ProgressBar progress() const { return Item<ui::ProgressBar>(IDC_PROGRESS); }

  // The list, the downloads and the installations (main_window_queue.cpp).

  void RequestList();
  void OnAnswer(bool found);
  void OnNothingFound();
  void FillList(ListSource source);
  void SetState(State state);
  void EnableButton();
  void PressButton();
  void StartNextModule();
  void ShowDownloadStatus(const MODULEINFO* module, bool keep_installing_text);
  void ShowTimeRemaining(uint32_t received, uint32_t rate);
  void OnDownloadFinished();
  void OnLanguageFileArrived();
  void OnDownloadFailed(DWORD error);
  void OnInstallStarted(const MODULEINFO* module);
  void OnInstallFinished(int result, const MODULEINFO* module);
  void DeleteSelected();
  bool IsInstalling() const;
  // The queued module at an address that came in a message, else null.
  const MODULEINFO* QueuedModuleAt(uintptr_t address) const;

  // The tray icon and the menus (main_window_menus.cpp).

  void GoToTray();
  void LeaveTray();
  void OnTrayEvent(UINT mouse_message);
  void ShowTrayMenu();
  void ShowItemMenu(int row);

  // Later instances (main_window_requests.cpp).

  bool OnHandOver(const COPYDATASTRUCT* data);
  bool IsForThisEditor(CUpdaterCommandInfo& request);
  void OnComponentRequest(const std::wstring& name);
  void AddComponent(const std::wstring& name);

  UpdaterContext& context_;
  const std::string mode_;
  const bool auto_start_;
  const bool local_packages_;
  const std::unique_ptr<CScrivo_ModuleManager> manager_;

  State state_ = State::kIdle;
  bool close_to_tray_;
  // A worker is filling the manager's lists, which must be left alone until it has answered.
  bool awaiting_answer_ = false;
  // Components that later instances asked for in that time.
  std::vector<std::wstring> deferred_components_;
  QueueView queue_;
  TrayIcon tray_icon_;

  // Last, so that they have ended before anything they use goes away.
  ui::WorkerThread list_thread_;
  ui::WorkerThread install_thread_;
};

// Runs the main window until it ends.
void ShowUpdateManagerList(UpdaterContext& context, MainWindowOptions options);
// The same for the download list of a manager.
void ShowManagerList(UpdaterContext& context, std::string mode,
                     std::unique_ptr<CScrivo_ModuleManager> manager);

}  // namespace updater
