// The module manager's request to the update service.
#include <algorithm>

#include "platform/paths.h"
#include "settings/win32/overrides.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/update_query.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/system_facts.h"

namespace updater {
namespace {

// A value of "VelmoUpdateMode.ini" beside the running program, when it is one of `known`.
std::wstring ReadKnownValue(const wchar_t* section, const wchar_t* key,
                            std::initializer_list<std::wstring_view> known) {
  const std::wstring value =
      ReadIniValue(GetFolderPart(platform::GetModulePath()) + L"VelmoUpdateMode.ini", section, key);
  return std::ranges::find(known, value) != known.end() ? value : L"";
}

std::wstring ReadEdition() {
  const std::wstring edition = ReadRegistryString(HKEY_LOCAL_MACHINE, kEditorKey, L"Edition");
  if (!edition.empty()) return edition;
  return ReadKnownValue(L"TesseloPDFEditon", L"edition", {L"Dravonel", L"Pellwin", L"Corvanta"});
}

std::wstring ReadAgentValue(const wchar_t* name) {
  return ReadRegistryString(HKEY_LOCAL_MACHINE, kAgentKey, name);
}

}  // namespace

void CScrivo_ModuleManager::RequestModuleList(std::string_view type) {
  if (!type.starts_with(kLanguageRequestPrefix)) {
    RequestUpdates(type);
  } else if (!RequestLanguage(type)) {
    SendMessageW(notify_window_, kMsgCloseDialog, 0, 0);
  }
}

void CScrivo_ModuleManager::RequestUpdates(std::string_view type) {
  StopDownload();
  cancel_requested_ = false;
  Post(kMsgCheckProgress, kCheckStarted);
  const std::wstring service = settings::Get(
      IsInRegionalTimeZone() ? settings::kRegionalUpdateService : settings::kUpdateService);
  const std::wstring url = service + L"/addons" + BuildUpdateQuery(type);

  const std::lock_guard lock(task_mutex_);
  busy_ = true;
  answer_file_ = TemporaryFile::Create(L"%%%");
  download_task_ = StartHttpDownload(url, answer_file_.path(), *this, notify_window_);
}

std::wstring CScrivo_ModuleManager::BuildUpdateQuery(std::string_view type) const {
  const DWORD system_version = GetVersion();
  return updater::BuildUpdateQuery(
      type, {.editor_version = GetEditorVersion(),
             .language = GetCurrentLanguageName(),
             .system_major = LOBYTE(system_version),
             .system_minor = HIBYTE(LOWORD(system_version)),
             .code_page = GetACP(),
             .language_part = GetLanguageCodeName(),
             .edition = ReadEdition(),
             .update_mode = ReadKnownValue(L"VelmoUpdateMode", L"mode", {L"d", L"t"}),
             .agent_id = ReadAgentValue(L"AgentID"),
             .plugin_name = ReadAgentValue(L"PluginName"),
             .plugin_language = ReadAgentValue(L"PluginLang")});
}

std::wstring CScrivo_ModuleManager::GetEditorVersion() const {
  const std::wstring given = context_.editor_version();
  return given.empty() ? ReadFileVersion(JoinPath(product_folder_, kEditorProgram)) : given;
}

}  // namespace updater
