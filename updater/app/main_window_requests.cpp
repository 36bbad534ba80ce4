// The command lines that later instances hand to the main window.

#include <algorithm>

#include "platform/paths.h"
#include "updater/app/main_window.h"
#include "updater/app/prompts.h"
#include "updater/app/single_instance.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

// Whether named in long or in short (8.3) names.
bool IsSameFolder(std::wstring_view a, std::wstring_view b) {
  const std::wstring long_a = a.empty() ? L"" : platform::GetLongForm(std::wstring(a));
  const std::wstring long_b = b.empty() ? L"" : platform::GetLongForm(std::wstring(b));
  a = WithoutFinalBackslash(long_a);
  b = WithoutFinalBackslash(long_b);
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), /*bIgnoreCase=*/TRUE) == CSTR_EQUAL;
}

// A thread may take the foreground while it shares the input of the thread that has it.
void ForceToForeground(ui::WindowRef window) {
  const DWORD foreground = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const bool attached = AttachThreadInput(GetCurrentThreadId(), foreground, TRUE);
  SetForegroundWindow(window.handle());
  if (attached) AttachThreadInput(GetCurrentThreadId(), foreground, FALSE);
  window.Show();
}

}  // namespace

// False when the request is not for this window.
bool CScrivo_DlgUpdateManagerList::OnHandOver(const COPYDATASTRUCT* data) {
  if (IsLanguageRequest()) return false;
  const std::wstring command_line = ReadHandedOverText(data);
  CUpdaterCommandInfo request;
  if (!command_line.empty() && context_.ReadCommandLine(command_line, &request)) {
    if (!IsForThisEditor(request)) return false;
    if (request.updater()) {
      context_.AddNotifyWindow(EditorWindowOf(request));
      const std::string type = WideToAnsi(request.GetType());
      if (EqualsIgnoreCase(type, kModeAutoUpdater)) return false;
      ForceToForeground(*this);
      if (!EqualsIgnoreCase(type, kModeUpdateList)) OnComponentRequest(request.GetType());
    }
  }
  if (HasEnded()) return false;
  ShowWindow(handle(), SW_RESTORE);
  LeaveTray();
  return true;
}

bool CScrivo_DlgUpdateManagerList::IsForThisEditor(CUpdaterCommandInfo& request) {
  if (!IsSameFolder(request.GetProductFolder(), manager_->product_folder())) return false;
  const std::wstring version = manager_->GetEditorVersion();
  context_.set_editor_version(version);
  return version.empty() || EqualsIgnoreCase(version, request.GetVersion());
}

void CScrivo_DlgUpdateManagerList::OnComponentRequest(const std::wstring& name) {
  if (CScrivo_ComponentFound(name).DoModal() != IDOK || HasEnded()) return;
  if (!awaiting_answer_ && manager_->module_list().empty()) RequestList();
  if (awaiting_answer_) {
    deferred_components_.push_back(name);
  } else {
    AddComponent(name);
  }
}

void CScrivo_DlgUpdateManagerList::AddComponent(const std::wstring& name) {
  const auto& modules = manager_->module_list();
  const auto found = std::ranges::find_if(
      modules, [&](const auto& module) { return EqualsIgnoreCase(module->name, name); });
  if (found == modules.end()) {
    Notify(Contains(name, AnsiToWide(kLanguageRequestPrefix))
               ? LoadLanguageString(IDS_LANGUAGE_NOT_AVAILABLE)
               : FormatLanguageString(IDS_COMPONENT_NOT_FOUND, {name}));
    return;
  }
  MODULEINFO& module = **found;
  if (!module.IsApplicationUpdate() &&
      std::ranges::any_of(manager_->download_list(), &MODULEINFO::IsApplicationUpdate)) {
    Notify(LoadLanguageString(IDS_NOT_WITH_APPLICATION));
  } else if (module.queued) {
    Notify(LoadLanguageString(IDS_ALREADY_QUEUED));
  } else {
    module.queued = true;
    manager_->download_list().push_back(&module);
    FillList(ListSource::kComponentRequest);
    if (!IsInstalling()) EnableButton();
  }
}

}  // namespace updater
