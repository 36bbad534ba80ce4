#include "updater/app/updater_app.h"

#include <algorithm>
#include <utility>

#include "platform/com_ptr.h"
#include "platform/desktop_user.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "updater/app/auto_update_dialog.h"
#include "updater/app/checking_dialog.h"
#include "updater/app/local_packages.h"
#include "updater/app/main_window.h"
#include "updater/app/prompts.h"
#include "updater/app/temporary_copy.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

// Products of the same maker that have an updater of their own.
constexpr const wchar_t* kReservedTypes[] = {L"Velmo Carrowmede x86", L"Velmo Carrowmede x64"};

uint16_t ReadEditorLanguage(std::wstring_view reg_path) {
  if (reg_path.empty()) return language::kBuiltIn;
  const auto [root, key, found] = SplitAtFirst(reg_path, L"\\");
  const HKEY hive =
      EqualsIgnoreCase(root, L"HKEY_CURRENT_USER") ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  const auto code = static_cast<uint16_t>(
      ParseDecimal(ReadRegistryString(hive, JoinPath(key, L"Preferences\\Language"), L"langid")));
  return code != 0 ? code : language::kBuiltIn;
}

}  // namespace

CVelmo_UpdaterApp::CVelmo_UpdaterApp(std::wstring command_line)
    : command_line_(std::move(command_line)) {}

bool CVelmo_UpdaterApp::InitInstance() {
  // The shell's dialogs and its ways of starting programs need an apartment.
  const platform::ComApartment apartment;
  ReloadLanguage();
  installation_counter_.Run();
  if (!ReadCommandLine(command_line_)) return false;

  instance_.emplace();
  if (!instance_->is_first()) {
    instance_->HandOver(command_line_, command_info());
    return false;
  }
  const ui::DialogClass auto_update_class(AUTO_UPDATE_CLASS);
  const ui::DialogClass main_window_class(MAIN_WINDOW_CLASS);
  return RunCommandLine();
}

bool CVelmo_UpdaterApp::PromptLanguageDownload(HWND parent) {
  return CScrivo_DialogLang().DoModal(parent) == IDOK;
}

bool CVelmo_UpdaterApp::RunCommandLine() {
  const CUpdaterCommandInfo& command = command_info();
  const bool asks_for_work =
      command_line_.empty() || command.run() || command.updater() || command.install();
  if (asks_for_work && platform::RunsAboveTheDesktop()) {
    // The new process must find no running instance, however soon it starts.
    instance_.reset();
    // A shell that runs elevated as this user would start this same updater elevated again, which
    // would give the work back again, without end: then the work is left undone.
    if (!platform::DesktopShellRunsElevatedAsThisUser()) {
      platform::StartAsDesktopUser(platform::GetModulePath(), command_line_);
    }
    return false;
  }

  if (command_line_.empty()) {
    // The copy must find no running instance, however soon it starts.
    instance_.reset();
    RestartFromTemporaryCopy();
    return false;
  }
  set_editor_version(command.GetVersion());
  ApplyEditorLanguage();
  ReloadLanguage();

  if (command.run()) {
    CheckForUpdates(*this);
  } else if (command.updater()) {
    return RunUpdaterMode();
  } else if (command.install()) {
    InstallLocalPackages(*this);
  }
  return true;
}

bool CVelmo_UpdaterApp::RunUpdaterMode() {
  const HWND editor = EditorWindowOf(command_info());
  AddNotifyWindow(editor);
  const std::wstring& type = command_info().GetType();
  const std::string mode = WideToAnsi(type);

  if (EqualsIgnoreCase(mode, kModeUpdateList)) {
    CheckForUpdates(*this);
  } else if (EqualsIgnoreCase(mode, kModeAutoUpdater)) {
    RunAutoUpdate(*this, kModeUpdateList);
  } else if (Contains(command_line_, L"-bInternalService")) {
    RunAutoUpdate(*this, platform::Narrow(type, CP_THREAD_ACP));
  } else if (std::ranges::count(kReservedTypes, type) > 0) {
    return false;
  } else if (mode.starts_with(kLanguageRequestPrefix) || mode.starts_with("lang") ||
             CScrivo_ComponentFound(type).DoModal(IsWindow(editor) ? editor : nullptr) == IDOK) {
    ShowUpdateManagerList(*this, {.mode = mode});
  }
  return true;
}

void CVelmo_UpdaterApp::ApplyEditorLanguage() {
  SaveLanguageId(ReadEditorLanguage(command_info().GetRegPath()));
}

}  // namespace updater
