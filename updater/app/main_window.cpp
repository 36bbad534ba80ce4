#include "updater/app/main_window.h"

#include <utility>

#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/messages.h"
#include "updater/win32/registry_strings.h"

namespace updater {
namespace {

constexpr wchar_t kCloseToTrayValue[] = L"bMinitotray";

std::unique_ptr<CScrivo_ModuleManager> TakeOrMakeManager(UpdaterContext& context,
                                                         MainWindowOptions& options) {
  if (options.manager) return std::move(options.manager);
  return std::make_unique<CScrivo_ModuleManager>(context, options.mode, options.skip_installed,
                                                 nullptr);
}

}  // namespace

CScrivo_DlgUpdateManagerList::CScrivo_DlgUpdateManagerList(UpdaterContext& context,
                                                           MainWindowOptions options)
    : TranslatedDialog(IDD_MAIN_WINDOW),
      context_(context),
      mode_(options.mode),
      auto_start_(options.auto_start),
      local_packages_(options.local_packages),
      manager_(TakeOrMakeManager(context, options)),
      close_to_tray_(
          ParseDecimal(ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kCloseToTrayValue))) {}

bool CScrivo_DlgUpdateManagerList::OnInitDialog() {
  TranslateAndBrand();
  SetText(FormatLanguageString(IDS_MAIN_WINDOW_TITLE, {GetProductName()}));
  Item<ui::Button>(IDC_CLOSE_TO_TRAY).SetChecked(close_to_tray_);
  queue_.Attach(Item(IDC_QUEUE));
  Item(IDC_QUEUE).Disable();
  manager_->SetNotifyWindow(handle());
  context_.set_main_window(handle());

  Center();
  if (IsLanguageRequest()) {
    ModifyExStyle(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    StayHidden();
  } else {
    SetForegroundWindow(handle());
  }
  if (!local_packages_) StartWork();
  return true;
}

void CScrivo_DlgUpdateManagerList::StartWork() {
  if (EqualsIgnoreCase(mode_, kModeUpdateList)) {
    FillList(ListSource::kChooser);
  } else if (EqualsIgnoreCase(mode_, kModeAutoUpdater)) {
    FillList(ListSource::kAnswer);
  } else if (manager_->module_list().empty()) {
    RequestList();
  }
  if (state_ == State::kReady) PressButton();
}

ui::Reply CScrivo_DlgUpdateManagerList::OnMessage(const ui::Message& message) {
  if (HasEnded()) return std::nullopt;
  const auto [id, wparam, lparam] = message;
  switch (id) {
    case WM_COPYDATA:
      if (OnHandOver(reinterpret_cast<const COPYDATASTRUCT*>(lparam))) return std::nullopt;
      break;
    case kMsgModuleListReady:
      if (awaiting_answer_ && IsListResultOf(*manager_, lparam)) OnAnswer(wparam != 0);
      break;
    case kMsgDownloadProgress:
      manager_->set_received_bytes(manager_->received_bytes() + static_cast<uint32_t>(lparam));
      [[fallthrough]];
    case kMsgInstallPhase:
      progress().SetPosition(static_cast<int>(wparam));
      break;
    case kMsgDownloadRate:
      ShowTimeRemaining(static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam));
      break;
    case kMsgDownloadFinished:
      OnDownloadFinished();
      break;
    case kMsgDownloadFailed:
    case kMsgEmptyAnswer:
      OnDownloadFailed(static_cast<DWORD>(wparam));
      break;
    case kMsgInstallStarted:
      OnInstallStarted(QueuedModuleAt(wparam));
      break;
    case kMsgInstallFinished:
      OnInstallFinished(static_cast<int>(wparam), QueuedModuleAt(lparam));
      break;
    case kMsgRefreshStatus:
      ShowDownloadStatus(QueuedModuleAt(wparam), lparam != 0);
      break;
    case kMsgCloseDialog:
      EndDialog(kAbandoned);
      break;
    case kMsgTrayIcon:
      if (wparam == TrayIcon::kId) OnTrayEvent(static_cast<UINT>(lparam));
      break;
    case kMsgGoToTray:
      GoToTray();
      break;
    default:
      return std::nullopt;
  }
  return 0;
}

bool CScrivo_DlgUpdateManagerList::OnCommand(int id, int) {
  switch (id) {
    case IDC_ACTION:
      PressButton();
      return true;
    case IDC_CLOSE_TO_TRAY:
      close_to_tray_ = Item<ui::Button>(id).IsChecked();
      WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kCloseToTrayValue,
                          close_to_tray_ ? L"1" : L"0");
      return true;
    case ID_DELETE_ITEM:
      DeleteSelected();
      return true;
    case ID_EXIT:
      Quit();
      return true;
  }
  return false;
}

ui::Reply CScrivo_DlgUpdateManagerList::OnNotify(const NMHDR& header) {
  if (header.idFrom != IDC_QUEUE) return std::nullopt;
  if (header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const MODULEINFO* module = queue_.ModuleAt(change.iItem);
    Item(IDC_DESCRIPTION).SetText(module ? module->description : L"");
  } else if (header.code == NM_RCLICK) {
    ShowItemMenu(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
  }
  return std::nullopt;
}

void CScrivo_DlgUpdateManagerList::OnCancel() {
  // A language request has no window to come back to.
  if (close_to_tray_ && !IsLanguageRequest()) {
    GoToTray();
  } else {
    Quit();
  }
}

void CScrivo_DlgUpdateManagerList::OnDestroy() {
  install_thread_.RequestStop();
  tray_icon_.Remove();
}

void CScrivo_DlgUpdateManagerList::Quit() {
  manager_->PauseDownload();
  if (!manager_->ConfirmQuitWhileDownloading(handle())) {
    if (state_ != State::kPaused) manager_->ResumeDownload();
    return;
  }
  manager_->StopDownload();
  EndDialog(IDCANCEL);
}

void CScrivo_DlgUpdateManagerList::Notify(const std::wstring& text) {
  context_.ShowMessage(handle(), text, MB_ICONINFORMATION);
}

bool CScrivo_DlgUpdateManagerList::IsLanguageRequest() const {
  return manager_->mode().starts_with(kLanguageRequestPrefix);
}

void ShowUpdateManagerList(UpdaterContext& context, MainWindowOptions options) {
  CScrivo_DlgUpdateManagerList(context, std::move(options)).DoModal();
}

void ShowManagerList(UpdaterContext& context, std::string mode,
                     std::unique_ptr<CScrivo_ModuleManager> manager) {
  ShowUpdateManagerList(context, {.mode = std::move(mode), .manager = std::move(manager)});
}

}  // namespace updater
