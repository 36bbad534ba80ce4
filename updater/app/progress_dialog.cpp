#include "updater/app/progress_dialog.h"

#include <algorithm>
#include <array>
#include <utility>

#include "updater/app/display_text.h"
#include "updater/app/install_run.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/win32/messages.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

CScrivo_ModuleManager& PrepareManager(UpdaterContext& context, ProgressDialogOptions& options) {
  if (options.manager) {
    options.manager->CollectDownloadList();
  } else {
    options.manager = std::make_unique<CScrivo_ModuleManager>(context, options.mode,
                                                              options.skip_installed, nullptr);
  }
  return *options.manager;
}

// A package from disk has no name, and goes by its path.
std::wstring DisplayName(const MODULEINFO& module) {
  if (!module.name.empty()) return module.name;
  const std::wstring folder = GetFolderPart(module.package_path);
  std::array<wchar_t, MAX_PATH> short_folder{};
  const DWORD length = GetShortPathNameW(folder.c_str(), short_folder.data(), short_folder.size());
  const bool shortened = length > 0 && length < short_folder.size();
  return JoinPath(shortened ? short_folder.data() : folder, GetFileNamePart(module.package_path));
}

}  // namespace

CScrivo_DlgUpdateManager::CScrivo_DlgUpdateManager(UpdaterContext& context,
                                                   ProgressDialogOptions options)
    : TranslatedDialog(IDD_PROGRESS),
      options_(std::move(options)),
      manager_(PrepareManager(context, options_)) {}

bool CScrivo_DlgUpdateManager::OnInitDialog() {
  TranslateAndBrand();
  SetItemString(IDC_PROGRESS_STATUS, IDS_CHECKING);
  Item(IDC_ACTION).Disable();
  manager_.SetNotifyWindow(handle());
  if (options_.local_packages) {
    StartInstalling();
  } else if (manager_.download_list().empty()) {
    manager_.RequestModuleList(kModeUpdateList);
  } else {
    state_ = State::kSumming;
    manager_.SumDownloadSizes();
    Post(kMsgSizesSummed);
  }
  return true;
}

ui::Reply CScrivo_DlgUpdateManager::OnMessage(const ui::Message& message) {
  if (HasEnded()) return std::nullopt;
  const auto [id, wparam, lparam] = message;
  switch (id) {
    case kMsgModuleListReady:
      if (state_ != State::kListing || !IsListResultOf(manager_, lparam)) break;
      manager_.CollectDownloadList();
      manager_.SumDownloadSizes();
      OnListReady(wparam != 0);
      break;
    case kMsgSizesSummed:
      if (state_ == State::kSumming) OnListReady(/*found=*/true);
      break;
    case kMsgShowModuleFile:
      ShowModuleFile(ListedModuleAt(wparam));
      break;
    case kMsgDownloadProgress:
    case kMsgInstallPhase:
      progress().SetPosition(static_cast<int>(wparam));
      break;
    case kMsgDownloadRate:
      ShowTimeRemaining(static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam));
      break;
    case kMsgDownloadFinished:
      if (state_ == State::kDownloading || state_ == State::kPaused) DownloadNextModule();
      break;
    case kMsgDownloadFailed:
    case kMsgEmptyAnswer:
      if (state_ != State::kInstalling) Finish(IDS_DOWNLOAD_FAILED);
      break;
    case kMsgInstallStarted:
      OnInstallStarted(ListedModuleAt(wparam));
      break;
    case kMsgInstallFinished:
      OnInstallFinished(static_cast<int>(wparam));
      break;
    case kMsgCloseDialog:
      install_thread_.RequestStop();
      EndDialog(kAbandoned);
      break;
    default:
      return std::nullopt;
  }
  return 0;
}

bool CScrivo_DlgUpdateManager::OnCommand(int id, int) {
  if (id == IDC_ACTION) PressButton();
  // The dialog has no OK button, and Enter must not close it behind a running installation.
  return id == IDC_ACTION || id == IDOK;
}

void CScrivo_DlgUpdateManager::OnCancel() {
  manager_.StopDownload();
  EndDialog(IDCANCEL);
}

void CScrivo_DlgUpdateManager::OnListReady(bool found) {
  std::wstring description = manager_.GetFirstDownloadDescription();
  if (!found && description.empty()) {
    description = FormatLanguageString(IDS_CHECK_CONNECTION, {AnsiToWide(options_.mode)});
  }
  Item(IDC_DESCRIPTION).SetText(description);
  if (!found || manager_.download_list().empty()) {
    Finish(IDS_DOWNLOAD_FAILED);
    return;
  }
  state_ = State::kReady;
  progress().SetRange(0, kDownloadProgressRange);
  Item(IDC_ACTION).Enable();
  if (options_.auto_start) {
    PressButton();
    return;
  }
  ShowTimeRemaining(0, std::max(manager_.GetFirstDownloadRate(), 0));
  SetItemString(IDC_PROGRESS_STATUS, IDS_PRESS_DOWNLOAD);
  ShowModuleFile(manager_.DownloadListAt(0));
}

void CScrivo_DlgUpdateManager::PressButton() {
  switch (state_) {
    case State::kReady:
      manager_.set_hold(false);
      DownloadNextModule();
      break;
    case State::kDownloading:
      SetState(State::kPaused, IDS_CONTINUE);
      manager_.PauseDownload();
      break;
    case State::kPaused:
      SetState(State::kDownloading, IDS_PAUSE);
      manager_.ResumeDownload();
      break;
    case State::kFinished:
      OnOK();
      break;
    case State::kListing:
    case State::kSumming:
    case State::kInstalling:
      break;
  }
}

void CScrivo_DlgUpdateManager::SetState(State state, UINT button_label) {
  state_ = state;
  SetItemString(IDC_ACTION, button_label);
  Item(IDC_ACTION).Enable(state != State::kInstalling);
  Item(IDCANCEL).Enable(state != State::kInstalling);
}

void CScrivo_DlgUpdateManager::DownloadNextModule() {
  const MODULEINFO* finished = manager_.current_module();
  if (finished) manager_.set_received_bytes(manager_.received_bytes() + finished->SizeInBytes());
  MODULEINFO* module = manager_.NextInDownloadList(finished);
  if (!module) {
    StartInstalling();
    return;
  }
  SetState(State::kDownloading, IDS_PAUSE);
  Item(IDC_DESCRIPTION).SetText(module->description);
  ShowStatus(IDS_DOWNLOADING_UPDATES, *module, L'(' + module->title + L')');
  ShowModuleFile(module);
  manager_.set_current_module(module);
  manager_.StartDownload(module);
}

void CScrivo_DlgUpdateManager::ShowStatus(UINT activity, const MODULEINFO& module,
                                          const std::wstring& name) {
  const std::wstring position =
      FormatPosition(manager_.IndexInDownloadList(&module), manager_.download_list().size());
  Item(IDC_PROGRESS_STATUS).SetText(LoadLanguageString(activity) + position + name);
}

void CScrivo_DlgUpdateManager::ShowModuleFile(const MODULEINFO* module) {
  if (!module) return;
  Item(IDC_FILE_NAME).SetText(GetFileNamePart(module->package_path));
  Item(IDC_LOCATION).SetText(GetFolderPart(module->package_path));
}

void CScrivo_DlgUpdateManager::ShowTimeRemaining(uint32_t received, uint32_t rate) {
  Item(IDC_TIME_REMAINING)
      .SetText(manager_.FormatTimeRemaining(manager_.total_size(),
                                            manager_.received_bytes() + received, rate,
                                            /*at_least_one_second=*/true));
}

void CScrivo_DlgUpdateManager::StartInstalling() {
  SetState(State::kInstalling, IDS_OK);
  progress().SetRange(kPhaseNone, kPhaseCleanedUp);
  const auto install = [this, modules = manager_.download_list(),
                        window = ui::WindowRef(handle())](std::stop_token stop) {
    const InstallOptions options{.local_package = options_.local_packages};
    window.Post(kMsgInstallFinished, InstallModules(manager_, modules, options, window, stop));
  };
  if (!install_thread_.Start(install, THREAD_PRIORITY_HIGHEST)) OnInstallFinished(kInstallFailed);
}

void CScrivo_DlgUpdateManager::OnInstallStarted(const MODULEINFO* module) {
  if (!module) return;
  const std::wstring name = DisplayName(*module);
  ShowStatus(IDS_INSTALLING_UPDATES, *module, name.empty() ? L"" : L" (" + name + L')');
}

void CScrivo_DlgUpdateManager::OnInstallFinished(int result) {
  if (state_ != State::kInstalling) return;
  const bool succeeded = result == kInstallSucceeded;
  Finish(succeeded ? IDS_INSTALL_SUCCEEDED : IDS_INSTALL_FAILED);
  if (succeeded && options_.close_when_done) OnOK();
}

void CScrivo_DlgUpdateManager::Finish(UINT text) {
  SetState(State::kFinished, IDS_OK);
  SetItemString(IDC_PROGRESS_STATUS, text);
  Item(IDC_ACTION).Focus();
}

const MODULEINFO* CScrivo_DlgUpdateManager::ListedModuleAt(uintptr_t address) const {
  return state_ == State::kListing ? nullptr : manager_.FindModule(address);
}

}  // namespace updater
