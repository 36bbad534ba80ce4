#include "updater/app/auto_update_dialog.h"

#include <utility>

#include "platform/files.h"
#include "ui/controls.h"
#include "updater/app/details_link.h"
#include "updater/app/install_run.h"
#include "updater/app/main_window.h"
#include "updater/app/partner_offers.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/messages.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

constexpr wchar_t kDetailsTitle[] = L"version_history";
constexpr int kDetailsButtonId = 34;
constexpr wchar_t kUpdatesSeenValue[] = L"tesselo_updated";
// The editor's "UpdateMode" preference that lets patches install without asking.
constexpr wchar_t kInstallPatchesSilently[] = L"2";
// Room for a second line in the toolbar offer, when it stands alone.
constexpr int kLoneOfferExtraHeight = 20;

bool IsInstalled(const MODULEINFO& module, const std::vector<_UpdaterInfo>& installed) {
  const _UpdaterInfo* record = FindInstalledModule(installed, module.name);
  return record && CScrivo_ModuleManager::HasAllFiles(*record);
}

void ForgetRecordedUpdate() {
  DeleteRegistryValue(HKEY_CURRENT_USER, kUpdaterKey, kRecordedUpdateValue);
}

bool OpensTheDialog(LPARAM mouse_message) {
  return mouse_message == WM_LBUTTONDOWN || mouse_message == WM_LBUTTONDBLCLK ||
         mouse_message == WM_RBUTTONDOWN || mouse_message == NIN_BALLOONUSERCLICK;
}

}  // namespace

CDlg_AutoUpdate::CDlg_AutoUpdate(UpdaterContext& context, std::wstring reg_path, std::string type)
    : TranslatedDialog(IDD_AUTO_UPDATE),
      context_(context),
      reg_path_(std::move(reg_path)),
      type_(std::move(type)),
      manager_(context, kModeUpdateList, /*skip_installed=*/true, nullptr) {}

bool CDlg_AutoUpdate::OnInitDialog() {
  TranslateAndBrand();
  EnableMenuItem(GetSystemMenu(handle(), FALSE), SC_CLOSE, MF_GRAYED);
  ModifyExStyle(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  Center();
  StayHidden();

  manager_.SetNotifyWindow(handle());
  manager_.RequestModuleList(type_);
  link_.Subclass(Item(IDC_AUTO_DETAILS).handle());
  link_.SetLinkTarget(
      BuildDetailsLink(kDetailsTitle, kDetailsButtonId, manager_.GetEditorVersion()),
      /*is_mail=*/false);
  return true;
}

ui::Reply CDlg_AutoUpdate::OnMessage(const ui::Message& message) {
  if (HasEnded()) return std::nullopt;
  const auto [id, wparam, lparam] = message;
  switch (id) {
    case kMsgModuleListReady:
      if (state_ == State::kChecking && IsListResultOf(manager_, lparam)) OnListReady();
      break;
    case kMsgDownloadFinished:
      // While checking it can only be a language file, which leaves nothing to install.
      if (state_ == State::kChecking) EndDialog(kAbandoned);
      if (state_ == State::kDownloading) OnDownloadFinished();
      break;
    case kMsgInstallStarted:
      if (state_ == State::kInstalling) OnInstallStarted(lparam);
      break;
    case kMsgInstallPhase:
      Item<ui::ProgressBar>(IDC_AUTO_PROGRESS).SetPosition(static_cast<int>(wparam));
      break;
    case kMsgInstallFinished:
      if (state_ == State::kInstalling) OnInstallFinished(static_cast<int>(wparam));
      break;
    case kMsgCloseDialog:
    case kMsgDownloadFailed:
    case kMsgEmptyAnswer:
      install_thread_.RequestStop();
      EndDialog(kAbandoned);
      break;
    case kMsgTrayIcon:
      if (wparam == TrayIcon::kId && OpensTheDialog(lparam)) Reveal();
      break;
    default:
      return std::nullopt;
  }
  return 0;
}

bool CDlg_AutoUpdate::OnCommand(int id, int) {
  if (id == IDC_AUTO_INSTALL) OnInstallButton();
  return id == IDC_AUTO_INSTALL;
}

void CDlg_AutoUpdate::OnCancel() {
  ForgetRecordedUpdate();
  EndDialog(IDCANCEL);
}

void CDlg_AutoUpdate::OnDestroy() {
  install_thread_.RequestStop();
  tray_icon_.Remove();
}

void CDlg_AutoUpdate::OnListReady() {
  const ListResult& result = manager_.list_result();
  needs_application_update_ = result.ok && result.show && result.mode2 && IsInternalService();
  if (!result.ok || !result.show || needs_application_update_) {
    EndDialog(IDOK);
    return;
  }
  if (!IsInternalService()) {
    WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kUpdatesSeenValue, L"1");
  }
  ChooseModules();
  if (to_install_.empty()) {
    EndDialog(kAbandoned);
    return;
  }
  state_ = State::kDownloading;
  manager_.set_hold(false);
  manager_.StartDownload(to_install_.front());
}

void CDlg_AutoUpdate::ChooseModules() {
  const std::wstring recorded =
      ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kRecordedUpdateValue);
  for (const auto& module : manager_.module_list()) {
    if (module->IsApplicationUpdate() && CompareVersions(module->version, recorded) > 0) {
      to_install_ = {module.get()};
      is_application_update_ = true;
      return;
    }
  }
  const std::vector<_UpdaterInfo> installed = manager_.LoadInstalledModules();
  for (const auto& module : manager_.module_list()) {
    if (IsInstalled(*module, installed) || module->is_internal_service == L"TRUE") {
      to_install_.push_back(module.get());
    }
  }
}

void CDlg_AutoUpdate::OnDownloadFinished() {
  if (!EditorExists()) {
    EndDialog(kAbandoned);
  } else if (++download_index_ < to_install_.size()) {
    manager_.StartDownload(to_install_[download_index_]);
  } else {
    OnAllDownloaded();
  }
}

void CDlg_AutoUpdate::OnAllDownloaded() {
  state_ = State::kReady;
  const UINT ready_text = is_application_update_ ? IDS_APPLICATION_UPDATE_READY : IDS_ADDONS_READY;
  Item(IDC_AUTO_DESCRIPTION)
      .SetText(IsInternalService()
                   ? FormatLanguageString(IDS_SERVICE_ADDONS_READY, {AnsiToWide(type_)})
                   : LoadLanguageString(ready_text));
  if (IsSilentPatch()) {
    StartInstalling();
  } else if (CarriesPartnerOffers(*to_install_.front())) {
    ShowOffers();
  }
  if (HasEnded()) return;
  // Without its icon the dialog would wait unseen for ever, and keep other updaters from running.
  if (!tray_icon_.Add(handle()) && !silent_) Reveal();
  tray_icon_.ShowBalloon(LoadLanguageString(IDS_READY_TO_INSTALL),
                         LoadLanguageString(IDS_CLICK_FOR_DETAILS));
}

void CDlg_AutoUpdate::ShowOffers() {
  const PartnerOffers offers = CheckPartnerOffers();
  const auto chrome = Item<ui::Button>(IDC_AUTO_CHROME);
  const auto toolbar = Item<ui::Button>(IDC_AUTO_TOOLBAR);
  if (offers.chrome && !offers.toolbar) SetItemString(IDC_AUTO_CHROME, IDS_CHROME_ONLY_OFFER);
  if (offers.toolbar && !offers.chrome) {
    RECT place = chrome.RectInParent();
    place.bottom += kLoneOfferExtraHeight;
    toolbar.Move(place);
    SetItemString(IDC_AUTO_TOOLBAR, IDS_TOOLBAR_ONLY_OFFER);
  }
  chrome.SetChecked(offers.chrome);
  chrome.Show(offers.chrome);
  toolbar.SetChecked(offers.toolbar);
  toolbar.Show(offers.toolbar);
}

void CDlg_AutoUpdate::Reveal() {
  ModifyExStyle(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
  // The frame of a tool window has another size.
  SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(handle(), SW_SHOWNORMAL);
  SetForegroundWindow(handle());
  Focus();
}

void CDlg_AutoUpdate::OnInstallButton() {
  if (state_ == State::kFinished) EndDialog(IDCANCEL);
  if (state_ != State::kReady) return;
  if (MODULEINFO& update = *to_install_.front(); CarriesPartnerOffers(update)) {
    update.chrome_accepted = Item<ui::Button>(IDC_AUTO_CHROME).IsChecked();
    update.toolbar_accepted = Item<ui::Button>(IDC_AUTO_TOOLBAR).IsChecked();
  }
  StartInstalling();
}

void CDlg_AutoUpdate::StartInstalling() {
  state_ = State::kInstalling;
  if (!EditorExists()) {
    context_.ShowMessage(handle(), FormatLanguageString(IDS_EDITOR_MISSING, {kEditorProgram}),
                         MB_ICONWARNING);
    EndDialog(kAbandoned);
    return;
  }
  silent_ = IsSilentPatch();
  for (const int id : {IDC_AUTO_INSTALL, IDC_AUTO_CHROME, IDC_AUTO_TOOLBAR}) Item(id).Hide();
  Item<ui::ProgressBar>(IDC_AUTO_PROGRESS).SetRange(kPhaseNone, kPhaseCleanedUp);
  ShowProgress(true);

  if (is_application_update_) {
    WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kRecordedUpdateValue,
                        to_install_.front()->version);
  }
  // The record goes on this thread, because the window may be gone when the installer ends.
  const auto install = [this, window = ui::WindowRef(handle())](std::stop_token stop) {
    const int result = InstallModules(manager_, to_install_, {.quiet = silent_}, window, stop);
    if (is_application_update_ && result != kInstallSucceeded) ForgetRecordedUpdate();
    window.Post(kMsgInstallFinished, result);
  };
  if (install_thread_.Start(install, THREAD_PRIORITY_HIGHEST)) return;
  ForgetRecordedUpdate();
  OnInstallFinished(kInstallFailed);
}

void CDlg_AutoUpdate::OnInstallStarted(size_t index) {
  if (index >= to_install_.size()) return;
  Item<ui::ProgressBar>(IDC_AUTO_PROGRESS).SetPosition(kPhaseNone);
  if (is_application_update_) {
    SetItemString(IDC_AUTO_STATUS, IDS_UPDATING_NOW);
    return;
  }
  Item(IDC_AUTO_STATUS)
      .SetText(LoadLanguageString(IDS_STATUS_INSTALLING) + L' ' + std::to_wstring(index + 1) +
               L'/' + std::to_wstring(to_install_.size()) + L'(' + to_install_[index]->title +
               L')');
}

void CDlg_AutoUpdate::OnInstallFinished(int result) {
  state_ = State::kFinished;
  if (silent_) {
    EndDialog(IDCANCEL);
    return;
  }
  const ui::WindowRef description = Item(IDC_AUTO_DESCRIPTION);
  if (result != kInstallSucceeded) {
    description.SetText(LoadLanguageString(IDS_INSTALL_FAILED));
  } else if (IsInternalService()) {
    description.SetText(FormatLanguageString(IDS_SERVICE_UPDATED, {AnsiToWide(type_)}));
  } else {
    description.SetText(LoadLanguageString(IDS_INSTALL_SUCCEEDED));
  }
  link_.Hide();
  SetItemString(IDCANCEL, IDS_OK);
  ShowProgress(false);
  Item(IDCANCEL).Focus();
}

void CDlg_AutoUpdate::ShowProgress(bool installing) {
  Item(IDC_AUTO_DESCRIPTION).Show(!installing);
  for (const int id : {IDC_AUTO_ICON, IDC_AUTO_STATUS, IDC_AUTO_PROGRESS}) {
    Item(id).Show(installing);
  }
  for (const int id : {IDC_AUTO_INSTALL, IDCANCEL}) Item(id).Enable(!installing);
}

bool CDlg_AutoUpdate::EditorExists() const {
  return platform::IsFile(JoinPath(manager_.product_folder(), kEditorProgram));
}

bool CDlg_AutoUpdate::IsSilentPatch() const {
  if (!is_application_update_ || !Contains(to_install_.front()->name, L"Patch")) return false;
  const std::wstring key =
      JoinPath(SplitAtFirst<wchar_t>(reg_path_, L"\\").after, L"plugins\\Updater");
  return ReadRegistryString(HKEY_CURRENT_USER, key, L"UpdateMode") == kInstallPatchesSilently;
}

void RunAutoUpdate(UpdaterContext& context, const std::string& type) {
  CDlg_AutoUpdate dialog(context, context.command_info().GetRegPath(), type);
  dialog.DoModal();
  if (!dialog.needs_application_update()) return;
  const std::wstring question =
      FormatLanguageString(IDS_SERVICE_UPGRADE_QUESTION, {AnsiToWide(type)});
  if (context.ShowMessage(nullptr, question, MB_YESNO) == IDYES) {
    ShowUpdateManagerList(context, {.mode = kModeInternalService});
  }
}

}  // namespace updater
