// The main window's work: filling the list, then downloading and installing each module in turn.

#include <algorithm>
#include <utility>

#include "updater/app/display_text.h"
#include "updater/app/install_run.h"
#include "updater/app/main_window.h"
#include "updater/app/single_instance.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/messages.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

// ERROR_WINHTTP_CONNECTION_ERROR
constexpr DWORD kConnectionAborted = 12030;

// Keeps the first of each, so that the rows and the download list stay in step.
void RemoveRepeats(std::vector<MODULEINFO*>& modules) {
  std::vector<MODULEINFO*> unique;
  for (MODULEINFO* module : modules) {
    if (std::ranges::count(unique, module) == 0) unique.push_back(module);
  }
  modules = std::move(unique);
}

}  // namespace

void CScrivo_DlgUpdateManagerList::RequestList() {
  SetItemString(IDC_STATUS, IDS_CHECKING);
  Item(IDC_ACTION).Disable();
  awaiting_answer_ = true;
  const std::string type = IsLanguageRequest() ? manager_->mode() : kModeUpdateList;
  const auto request = [this, type](std::stop_token) { manager_->RequestModuleList(type); };
  if (!list_thread_.Start(request, THREAD_PRIORITY_HIGHEST)) Post(kMsgEmptyAnswer);
}

void CScrivo_DlgUpdateManagerList::OnAnswer(bool found) {
  // The answer can overtake the thread that asked for it.
  list_thread_.Join();
  awaiting_answer_ = false;
  if (!found) {
    OnNothingFound();
    return;
  }
  FillList(ListSource::kAnswer);
  for (const std::wstring& name : std::exchange(deferred_components_, {})) AddComponent(name);
}

void CScrivo_DlgUpdateManagerList::OnNothingFound() {
  manager_->StopDownload();
  if (mode_.find("lang") != mode_.npos) {
    Notify(LoadLanguageString(IDS_LANGUAGE_NOT_AVAILABLE));
  } else if (!EqualsIgnoreCase(mode_, kModeAutoUpdater)) {
    LeaveTray();
    Notify(FormatLanguageString(IDS_CHECK_CONNECTION, {AnsiToWide(mode_)}));
  }
  Quit();
}

void CScrivo_DlgUpdateManagerList::FillList(ListSource source) {
  const bool is_new_list = source != ListSource::kComponentRequest;
  std::vector<MODULEINFO*>& modules = manager_->download_list();
  if (source == ListSource::kAnswer) manager_->CollectDownloadList();
  if (is_new_list && EqualsIgnoreCase(mode_, kModeInternalService)) {
    modules.clear();
    if (MODULEINFO* update = manager_->ApplicationUpdateAt(0)) modules.push_back(update);
  }
  RemoveRepeats(modules);
  manager_->SetNotifyWindow(handle());

  for (MODULEINFO* module : modules) {
    if (queue_.Contains(module)) continue;
    queue_.Append(*module);
    Item(IDC_DESCRIPTION).SetText(module->description);
  }

  const bool resumes = state_ == State::kFinished;
  if (!is_new_list && !resumes) return;
  manager_->StopDownload();
  Item(IDC_QUEUE).Enable();
  SetState(State::kReady);
  if (queue_.IsEmpty()) return;
  EnableButton();
  SetItemString(IDC_STATUS, IDS_PRESS_DOWNLOAD);
  if (resumes || auto_start_) PressButton();
}

void CScrivo_DlgUpdateManagerList::SetState(State state) {
  // In the order of State.
  constexpr UINT kLabels[] = {IDS_DOWNLOAD, IDS_DOWNLOAD, IDS_PAUSE, IDS_CONTINUE, IDS_OK};
  state_ = state;
  SetItemString(IDC_ACTION, kLabels[static_cast<int>(state)]);
}

void CScrivo_DlgUpdateManagerList::EnableButton() {
  Item(IDC_ACTION).Enable();
  // A button that is disabled while it has the focus leaves the keyboard without a target.
  if (GetActiveWindow() == handle() && !GetFocus()) Item(IDC_ACTION).Focus();
}

void CScrivo_DlgUpdateManagerList::PressButton() {
  if (IsInstalling()) return;
  switch (state_) {
    case State::kIdle:
      break;
    case State::kReady:
      manager_->set_hold(false);
      StartNextModule();
      break;
    case State::kDownloading:
      SetState(State::kPaused);
      queue_.SetStatus(manager_->current_module(), ModuleStatus::kSuspended);
      manager_->PauseDownload();
      break;
    case State::kPaused:
      SetState(State::kDownloading);
      queue_.SetStatus(manager_->current_module(), ModuleStatus::kDownloading);
      manager_->ResumeDownload();
      break;
    case State::kFinished:
      EndDialog(IDOK);
      break;
  }
}

void CScrivo_DlgUpdateManagerList::StartNextModule() {
  EnableButton();
  MODULEINFO* module = queue_.FirstWaiting();
  if (!module) {
    SetState(State::kFinished);
    SetItemString(IDC_STATUS, IDS_UPDATING_FINISHED);
    Item(IDC_TIME_REMAINING).SetText({});
    tray_icon_.ShowBalloon(GetAppTitle(), LoadLanguageString(IDS_UPDATING_FINISHED));
    return;
  }
  SetState(State::kDownloading);
  queue_.SetStatus(module, ModuleStatus::kDownloading);
  manager_->set_current_module(module);
  progress().SetRange(0, kDownloadProgressRange);
  progress().SetPosition(0);
  Item(IDC_DESCRIPTION).SetText(module->description);
  ShowDownloadStatus(module, /*keep_installing_text=*/false);
  manager_->StartDownload(module);
}

void CScrivo_DlgUpdateManagerList::ShowDownloadStatus(const MODULEINFO* module,
                                                      bool keep_installing_text) {
  const ui::WindowRef status = Item(IDC_STATUS);
  if (!queue_.Contains(module)) return;
  if (keep_installing_text && Contains(status.Text(), LoadLanguageString(IDS_INSTALLING_UPDATES))) {
    return;
  }
  const std::wstring position =
      FormatPosition(manager_->IndexInDownloadList(module), manager_->download_list().size());
  status.SetText(LoadLanguageString(IDS_DOWNLOADING_UPDATES) + position + L'(' + module->title +
                 L')');
}

void CScrivo_DlgUpdateManagerList::ShowTimeRemaining(uint32_t received, uint32_t rate) {
  const MODULEINFO* module = manager_->current_module();
  if (!module) return;
  const std::wstring text =
      manager_->FormatTimeRemaining(ParseDecimal(module->size), received, rate,
                                    /*at_least_one_second=*/true);
  Item(IDC_TIME_REMAINING).SetText(LocalizeDecimalSeparator(text));
}

void CScrivo_DlgUpdateManagerList::OnDownloadFinished() {
  if (IsLanguageRequest()) {
    OnLanguageFileArrived();
    return;
  }
  MODULEINFO* module = manager_->current_module();
  if (!queue_.IsInProgress(module) || IsInstalling()) return;
  manager_->set_received_bytes(0);
  manager_->StopDownload();
  Item(IDC_ACTION).Disable();
  Item(IDC_TIME_REMAINING).SetText({});
  queue_.SetStatus(module, ModuleStatus::kInstalling);

  const auto install = [this, module, window = ui::WindowRef(handle())](std::stop_token stop) {
    const int result =
        InstallModules(*manager_, {module}, {.local_package = local_packages_}, window, stop);
    window.Post(kMsgInstallFinished, result, reinterpret_cast<LPARAM>(module));
  };
  if (!install_thread_.Start(install, THREAD_PRIORITY_HIGHEST)) {
    OnInstallFinished(kInstallFailed, module);
  }
}

void CScrivo_DlgUpdateManagerList::OnLanguageFileArrived() {
  list_thread_.Join();
  manager_->StopDownload();
  const HWND editor = EditorWindowOf(context_.command_info());
  if (context_.ShowMessage(IsWindow(editor) ? editor : nullptr,
                           LoadLanguageString(IDS_LANGUAGE_ARRIVED), MB_OKCANCEL) == IDOK) {
    manager_->NotifyEditorWindows();
  }
  Quit();
}

void CScrivo_DlgUpdateManagerList::OnDownloadFailed(DWORD error) {
  list_thread_.Join();
  const std::wstring file = manager_->DownloadFilePath();
  manager_->StopDownload();
  awaiting_answer_ = false;
  const UINT text = error == kConnectionAborted ? IDS_SERVICE_UNREACHABLE : IDS_DOWNLOAD_FAILED;
  SetItemString(IDC_STATUS, IDS_DOWNLOAD_FAILED);
  Item(IDC_TIME_REMAINING).SetText({});
  context_.ShowMessage(nullptr, LoadFileFailureText(text, file), MB_ICONINFORMATION);
  // Should the window live on in the tray, its button tries again.
  if (queue_.IsInProgress(manager_->current_module())) {
    queue_.SetStatus(manager_->current_module(), ModuleStatus::kWaiting);
    SetState(State::kReady);
  }
  OnCancel();
}

void CScrivo_DlgUpdateManagerList::OnInstallStarted(const MODULEINFO* module) {
  if (!queue_.HasStatus(module, ModuleStatus::kInstalling)) return;
  Item(IDC_STATUS)
      .SetText(LoadLanguageString(IDS_INSTALLING_UPDATES) + L'(' + module->title + L')');
  progress().SetRange(kPhaseNone, kPhaseCleanedUp);
  progress().SetPosition(kPhaseNone);
}

void CScrivo_DlgUpdateManagerList::OnInstallFinished(int result, const MODULEINFO* module) {
  if (!queue_.HasStatus(module, ModuleStatus::kInstalling)) return;
  queue_.SetStatus(module,
                   result == kInstallSucceeded ? ModuleStatus::kCompleted : ModuleStatus::kFailed);
  StartNextModule();
}

void CScrivo_DlgUpdateManagerList::DeleteSelected() {
  MODULEINFO* module = queue_.SelectedModule();
  if (!module || queue_.IsInProgress(module)) return;
  module->queued = false;
  std::erase(manager_->download_list(), module);
  queue_.Remove(module);
  if (const MODULEINFO* current = manager_->current_module(); queue_.IsInProgress(current)) {
    ShowDownloadStatus(current, /*keep_installing_text=*/true);
  }
  if (queue_.IsEmpty()) Item(IDC_ACTION).Disable();
}

bool CScrivo_DlgUpdateManagerList::IsInstalling() const {
  return queue_.HasStatus(manager_->current_module(), ModuleStatus::kInstalling);
}

const MODULEINFO* CScrivo_DlgUpdateManagerList::QueuedModuleAt(uintptr_t address) const {
  const auto* module = reinterpret_cast<const MODULEINFO*>(address);
  return queue_.Contains(module) ? module : nullptr;
}

}  // namespace updater
