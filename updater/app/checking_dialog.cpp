#include "updater/app/checking_dialog.h"

#include <utility>

#include "ui/controls.h"
#include "updater/app/chooser_dialog.h"
#include "updater/app/main_window.h"
#include "updater/product_names.h"
#include "updater/win32/messages.h"

namespace updater {
namespace {

constexpr int kPercent = 100;

}  // namespace

CScrivo_UpdateChecking::CScrivo_UpdateChecking(UpdaterContext& context, std::string mode)
    : TranslatedDialog(IDD_CHECKING),
      context_(context),
      manager_(std::make_unique<CScrivo_ModuleManager>(context, std::move(mode),
                                                       /*skip_installed=*/true, nullptr)) {}

bool CScrivo_UpdateChecking::OnInitDialog() {
  TranslateAndBrand();
  Item<ui::ProgressBar>(IDC_CHECKING_PROGRESS).SetRange(0, kPercent);
  manager_->SetNotifyWindow(handle());
  manager_->RequestModuleList(kModeUpdateList);
  return true;
}

ui::Reply CScrivo_UpdateChecking::OnMessage(const ui::Message& message) {
  if (HasEnded()) return std::nullopt;
  switch (message.id) {
    case kMsgCheckProgress:
      Item<ui::ProgressBar>(IDC_CHECKING_PROGRESS).SetPosition(static_cast<int>(message.wparam));
      return 0;
    case kMsgModuleListReady:
      if (IsListResultOf(*manager_, message.lparam)) EndDialog(IDOK);
      return 0;
    case kMsgDownloadFailed:
    case kMsgEmptyAnswer:
      OnRequestFailed();
      return 0;
  }
  return std::nullopt;
}

void CScrivo_UpdateChecking::OnCancel() {
  manager_->CancelRequest();
  manager_->StopDownload();
  EndDialog(IDCANCEL);
}

void CScrivo_UpdateChecking::OnRequestFailed() {
  context_.ShowMessage(handle(), LoadLanguageString(IDS_SERVICE_UNREACHABLE), MB_ICONINFORMATION);
  EndDialog(kAbandoned);
}

void CheckForUpdates(UpdaterContext& context) {
  CScrivo_UpdateChecking checking(context, kModeUpdateList);
  if (checking.DoModal() != IDOK) return;
  std::unique_ptr<CScrivo_ModuleManager> manager = checking.TakeManager();
  if (!manager->list_result().show) {
    context.ShowMessage(nullptr, LoadLanguageString(IDS_NO_UPDATES), MB_ICONINFORMATION);
  } else if (CScrivo_DlgUpdatesList(*manager).DoModal() == IDOK) {
    ShowManagerList(context, kModeUpdateList, std::move(manager));
  }
}

}  // namespace updater
