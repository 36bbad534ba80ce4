// The module manager's knowledge of what is installed already.
#include <algorithm>

#include "platform/files.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/registry_strings.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

// Common modules serve several products, so they record themselves for the whole machine.
bool IsCommonModuleCurrent(const MODULEINFO& module) {
  const std::wstring installed = ReadRegistryString(
      HKEY_LOCAL_MACHINE, L"Software\\Velmo Software\\Velmo Update\\" + module.name, L"version");
  return !installed.empty() && CompareVersions(module.version, installed) <= 0;
}

bool IsAddOnCurrent(const MODULEINFO& module, std::span<const _UpdaterInfo> installed) {
  const _UpdaterInfo* const record = FindInstalledModule(installed, module.name);
  return record &&
         CompareVersions(ReplaceAll(record->version, L" ", L""),
                         ReplaceAll(module.version, L" ", L"")) >= 0 &&
         CScrivo_ModuleManager::HasAllFiles(*record);
}

}  // namespace

std::vector<_UpdaterInfo> CScrivo_ModuleManager::LoadInstalledModules() const {
  return ParseInstalledModules(
      platform::ReadWholeFile(JoinPath(product_folder_, L"UpdaterInfo.xml")).value_or(""));
}

bool CScrivo_ModuleManager::HasAllFiles(const _UpdaterInfo& record) {
  return std::ranges::all_of(record.paths, [](const std::wstring& path) {
    return platform::IsFile(path) || platform::IsDirectory(path);
  });
}

bool CScrivo_ModuleManager::ShouldSkipModule(const MODULEINFO& module,
                                             std::span<const _UpdaterInfo> installed) const {
  const bool automatic = EqualsIgnoreCase(mode_, kModeAutoUpdater);
  if (automatic || module.IsApplicationUpdate()) {
    return IsApplicationUpdateCurrent(module, automatic);
  }
  return module.is_common ? IsCommonModuleCurrent(module) : IsAddOnCurrent(module, installed);
}

bool CScrivo_ModuleManager::IsApplicationUpdateCurrent(const MODULEINFO& module,
                                                       bool check_recorded) const {
  const auto covers = [&module](const std::wstring& version) {
    return CompareVersions(module.version, version) <= 0;
  };
  return !module.IsApplicationUpdate() || covers(GetEditorVersion()) ||
         (check_recorded &&
          covers(ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kRecordedUpdateValue)));
}

}  // namespace updater
