#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "updater/module_info.h"
#include "updater/progress.h"
#include "updater/setup_command.h"
#include "updater/win32/download_task.h"
#include "updater/win32/folders.h"
#include "updater/win32/updater_context.h"

namespace updater {

class count_ocr_plug;
class StepChannel;
struct LanguageOffer;

// The update engine: asks the service which modules exist, decides which are needed, downloads and
// installs them, and reports to one window by the messages of messages.h.
//
// The lists are filled on a worker thread, so leave them alone from RequestModuleList() until its
// answer is reported. The manager may be deleted while a request or download runs, but not while
// another thread is inside one of its operations.
class CScrivo_ModuleManager final : public i_receive_handler {
 public:
  // `mode` is a run mode of product_names.h, a component's name, a language request, or empty.
  // With `skip_installed`, the mode "Update List" leaves out what is already installed.
  CScrivo_ModuleManager(UpdaterContext& context, std::string mode, bool skip_installed,
                        HWND notify_window);
  ~CScrivo_ModuleManager() override;

  const std::string& mode() const { return mode_; }
  const std::wstring& product_folder() const { return product_folder_; }
  HWND notify_window() const { return notify_window_; }
  // Also re-addresses the modules of the download list, whose count it gives.
  int SetNotifyWindow(HWND window);

  // The lists (module_manager.cpp).

  const std::vector<std::unique_ptr<MODULEINFO>>& module_list() const { return module_list_; }
  // Points into module_list(); the dialogs add and remove entries.
  std::vector<MODULEINFO*>& download_list() { return download_list_; }
  const ListResult& list_result() const { return list_result_; }

  // Null for an index outside the list.
  MODULEINFO* ModuleAt(int index) const;
  MODULEINFO* DownloadListAt(int index) const;
  MODULEINFO* ApplicationUpdateAt(int index) const;
  // The record of module_list() at `address`, else null: for pointers that arrive in messages.
  MODULEINFO* FindModule(uintptr_t address) const;
  // -1 for a module that is not in the list.
  int IndexInDownloadList(const MODULEINFO* module) const;
  // The first module when `module` is not in the list; null after the last.
  MODULEINFO* NextInDownloadList(const MODULEINFO* module) const;
  // Appends every offered and queued module, even one that is in the download list already.
  void CollectDownloadList();
  // Appends a record with the descriptive fields of `module` to module_list().
  MODULEINFO* AddModuleCopy(const MODULEINFO* module);
  void ClearModules();

  // The update request (module_query.cpp, module_answer.cpp).

  // Starts the request and returns; kMsgModuleListReady, kMsgEmptyAnswer or kMsgDownloadFailed
  // follows. A type that begins with "mts_lang" makes the language request instead, which blocks
  // and ends with kMsgCloseDialog or a running download.
  void RequestModuleList(std::string_view type);
  // Stops the reading of an answer; once that has been noticed, no answer is read any more.
  void CancelRequest() { cancel_requested_ = true; }
  bool IsCancelled();
  bool IsBusy() const override { return busy_; }
  bool OnDownloadComplete(const std::wstring& path) override;

  std::wstring BuildUpdateQuery(std::string_view type) const;
  // The version that the context holds, else that of the editor's program file, else empty.
  std::wstring GetEditorVersion() const;
  // Where the package at `url` is stored: under the name that the address ends in when that is a
  // plain file name, else in a temporary file that lasts as long as the manager.
  std::wstring GetPackagePath(std::wstring_view url);

  // What is installed (module_installed_state.cpp).

  std::vector<_UpdaterInfo> LoadInstalledModules() const;
  static bool HasAllFiles(const _UpdaterInfo& record);
  bool ShouldSkipModule(const MODULEINFO& module, std::span<const _UpdaterInfo> installed) const;
  // With `check_recorded`, the version that the automatic mode last took counts as installed too.
  bool IsApplicationUpdateCurrent(const MODULEINFO& module, bool check_recorded) const;

  // Downloads (module_download.cpp).

  // Replaces the running download; does nothing while held or for no module.
  void StartDownload(const MODULEINFO* module);
  void PauseDownload();
  void ResumeDownload();
  // Gives up the running download or request, which reports nothing more. Does not wait for the
  // network.
  void StopDownload();
  void OnProgress(uint32_t received) override;
  // True when nothing is being downloaded or the user agrees to quit.
  bool ConfirmQuitWhileDownloading(HWND owner);
  // The file that the running or failed download fills; empty for an update request, or when there
  // is no download.
  std::wstring DownloadFilePath() const;

  void set_hold(bool hold) { hold_ = hold; }
  MODULEINFO* current_module() const { return current_module_; }
  void set_current_module(MODULEINFO* module) { current_module_ = module; }
  // A counter that the dialogs keep.
  uint32_t received_bytes() const { return received_bytes_; }
  void set_received_bytes(uint32_t bytes) { received_bytes_ = bytes; }
  // As of the last SumDownloadSizes().
  uint32_t total_size() const { return total_size_; }
  void SumDownloadSizes();
  // Probes the connection with the first module of the download list: bytes per second, 0 without
  // a module, and -1, after a warning box, when the probe fails.
  int GetFirstDownloadRate();
  std::wstring GetFirstDownloadDescription() const;
  std::wstring FormatTimeRemaining(uint32_t total, uint32_t received, uint32_t rate,
                                   bool at_least_one_second) const;

  // Installation (module_install.cpp).

  // Has the elevated step unpack the module's package and run its entries; gives the first
  // failure, else kInstallSucceeded. Blocks, and sends messages to the module's window. A stop
  // request lets a started installer finish and fails the entries after it.
  int InstallModule(const MODULEINFO* module, const InstallOptions& options,
                    std::stop_token stop = {});
  static std::vector<_SetupInfo> LoadSetupList(const std::wstring& folder);
  // The transform for a "langid" of the editor's, else for the language of the installation.
  static std::wstring_view ChooseTransform(std::wstring_view editor_language);
  // " Transforms=de.mst" for the editor's language, or empty.
  static std::wstring GetTransformsArgument();
  static std::wstring GetSearchOfferSwitches();

  // The editor's processes (module_editor.cpp).

  static bool IsEditorRunning();
  static void EndEditorProcesses(std::wstring_view program_name);
  void StartEditor() const;
  void RestartEditor() const;

  // Language files (module_language.cpp).

  std::wstring BuildLanguageListUrl(std::string_view type) const;
  // Empty for a type that would lead out of the language folder.
  std::wstring GetLanguageFileTarget(std::string_view type) const;
  static bool IsLanguageVersionChanged(const std::wstring& path, std::wstring_view version);
  static bool IsLanguageDateChanged(const std::wstring& path, std::wstring_view date);
  // True when `path` holds a language file made for the version on the command line.
  bool IsLanguageFileForEditor(const std::wstring& path) const;
  bool AskLanguageDownload();
  // Tells the editor's windows that what the mode names is ready.
  void NotifyEditorWindows() const;

 private:
  void Post(UINT message, WPARAM wparam, LPARAM lparam = 0) const;
  std::shared_ptr<tparam_http_download_t> download_task() const;
  void StartFileDownload(const std::wstring& url, const std::wstring& path, int rate_cap,
                         DownloadRules rules);

  void RequestUpdates(std::string_view type);
  bool ReadAnswer(std::string_view answer);
  bool KeepModule(MODULEINFO module, std::span<const _UpdaterInfo> installed);
  void DropPatchWhenUpdater();
  void DropInternalServiceModules();
  void DropModules(const std::function<bool(const MODULEINFO&)>& is_dropped);

  // The end of an installation whose package cannot be unpacked: the download goes, the user is
  // told unless it is quiet, and the dialog is asked to close.
  int UnpackingFailed(const MODULEINFO& module, const InstallOptions& options,
                      const std::stop_token& stop);
  // Answers the step's questions until it has run every entry. Nothing when the user cancels the
  // installation or the step ends early.
  std::optional<int> InstallEntries(const MODULEINFO& module, StepChannel& step,
                                    const InstallOptions& options, const std::stop_token& stop);
  // Shows why the package is refused: `file` names what broke the rule, empty the package.
  void ShowRefusal(const MODULEINFO& module, const std::wstring& file);
  bool WaitUntilEditorIsClosed(HWND owner, const std::stop_token& stop);
  void ReportUsage(const MODULEINFO& module);

  // Both give true when they have started a download.
  bool RequestLanguage(std::string_view type);
  // `origin` is the scheme of the request that brought the offer.
  bool OfferLanguage(const LanguageOffer& offer, const std::wstring& target,
                     std::wstring_view origin);
  void ShowLanguageNotice(UINT text_id);

  UpdaterContext& context_;
  const std::string mode_;
  const bool skip_installed_;
  const std::wstring product_folder_;
  const TimeTexts time_texts_;
  std::atomic<HWND> notify_window_;

  std::vector<std::unique_ptr<MODULEINFO>> module_list_;
  std::vector<MODULEINFO*> download_list_;
  std::vector<MODULEINFO*> application_updates_;
  MODULEINFO* current_module_ = nullptr;
  ListResult list_result_;
  // The scheme of the request that brought the module list, which the modules' addresses are held
  // to. Until an answer has come, the strictest.
  std::wstring answer_scheme_ = L"https";
  std::vector<TemporaryFile> temporary_packages_;

  std::atomic<bool> cancel_requested_ = false;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> busy_ = false;
  std::atomic<bool> hold_ = false;
  std::atomic<uint32_t> total_size_ = 0;
  uint32_t received_bytes_ = 0;

  mutable std::mutex task_mutex_;  // guards the task and its answer file
  std::shared_ptr<tparam_http_download_t> download_task_;
  TemporaryFile answer_file_;

  // Belong to the worker of the running task.
  CRateMeter rate_meter_;
  ProgressThrottle progress_throttle_;

  std::unique_ptr<count_ocr_plug> usage_report_;
};

}  // namespace updater
