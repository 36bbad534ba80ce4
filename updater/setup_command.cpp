#include "updater/setup_command.h"

#include <utility>

#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"

namespace updater {
namespace {

constexpr std::pair<std::wstring_view, std::wstring_view> kTransforms[] = {
    {L"49016", L"de.mst"}, {L"49014", L"fr.mst"}, {L"49039", L"es.mst"}, {L"49007", L"zh.mst"},
    {L"49027", L"ru.mst"}, {L"49025", L"pt.mst"}, {L"49033", L"jp.mst"}, {L"49008", L"tw.mst"},
    {L"49019", L"ko.mst"}, {L"49018", L"it.mst"}, {L"49010", L"nl.mst"}, {L"49037", L"hk.mst"},
};

// The free viewer's updater setup, the only one that takes offer switches.
constexpr std::wstring_view kViewerSetupName = L"Scrivo Updater exe";

enum ExitCode : uint32_t {
  kExitSuccess = 0,
  kExitDeclined = 1,
  kExitPatchNeedsEditorRestart = 8,
  kExitPatchNeedsReboot = 9,
  kExitRebootInitiated = 1641,
  kExitRebootRequired = 3010,
};

std::wstring Quoted(std::wstring_view text) { return ConcatStrings(L"\"", text) + L'"'; }

// A common module has a folder of its own beside the editor's.
std::optional<std::wstring> FolderForm(const MODULEINFO& module, const _SetupInfo& entry,
                                       std::wstring_view product_folder) {
  std::wstring folder(WithoutFinalBackslash(product_folder));
  if (module.is_common) {
    const std::wstring name = Contains(module.name, L"Tesselo") ? kEditorName : module.name;
    if (!IsPlainFileName(name) || Contains(name, L"..")) return std::nullopt;
    folder = GetFolderPart(folder) + name;
  }
  return L" /Dir=" + Quoted(folder) + L' ' + entry.parameter;
}

std::wstring OfferSwitches(const MODULEINFO& module, const InstallOptions& options) {
  std::wstring switches;
  if (options.search_offer) switches += L" /IsInstallSearchBar /IsDefaultSearch";
  if (options.home_page_offer) switches += L" /IsHomePage";
  if (EqualsIgnoreCase(module.support_gg, L"TRUE")) {
    if (module.toolbar_accepted) switches += L" /GoogleTool";
    if (module.chrome_accepted) switches += L" /GoogleChrome";
  }
  return switches;
}

std::wstring ApplicationForm(const MODULEINFO& module, const _SetupInfo& entry,
                             const InstallOptions& options, const SetupEnvironment& environment) {
  std::wstring parameters =
      L" /Appid=" + Quoted(kEditorName) + L" /Dir=" + Quoted(environment.product_folder);
  if (EqualsIgnoreCase(module.name, kViewerSetupName)) parameters += OfferSwitches(module, options);
  parameters += L" /Lang=en /verysilent TYPE=updater";
  if (entry.IsUpdater()) parameters += L' ' + environment.search_offer_switches;
  return parameters;
}

std::wstring InstallerEngineForm(const _SetupInfo& entry, const SetupEnvironment& environment) {
  return L"/i " + Quoted(entry.file) + L" /qn /norestart TYPE=updater INSTALLLOCATION=" +
         Quoted(WithoutFinalBackslash(environment.product_folder)) +
         environment.transforms_argument;
}

}  // namespace

bool _SetupInfo::IsPatch() const { return EqualsIgnoreCase(parameter, L"patch"); }

bool _SetupInfo::IsUpdater() const { return EqualsIgnoreCase(parameter, L"updater"); }

bool _SetupInfo::NeedsInstallerEngine() const {
  return IsUpdater() && EndsWithIgnoreCase(file, L"msi");
}

std::optional<std::wstring> BuildSetupParameters(const MODULEINFO& module, const _SetupInfo& entry,
                                                 const InstallOptions& options,
                                                 const SetupEnvironment& environment) {
  if (entry.NeedsInstallerEngine()) return InstallerEngineForm(entry, environment);
  const bool is_common = options.local_package ? entry.is_common : module.is_common;
  if (is_common && !entry.IsPatch() && !entry.IsUpdater()) {
    return FolderForm(module, entry, environment.product_folder);
  }
  return ApplicationForm(module, entry, options, environment);
}

int ResultOfExitCode(const _SetupInfo& entry, uint32_t exit_code) {
  if (entry.IsPatch()) {
    // A patch's exit code is a result already, so 1 is its success and 0 a failure.
    const bool needs_restart =
        exit_code == kExitPatchNeedsEditorRestart || exit_code == kExitPatchNeedsReboot;
    return needs_restart ? kInstallSucceeded : static_cast<int>(exit_code);
  }
  switch (exit_code) {
    case kExitSuccess:
    case kExitRebootInitiated:
    case kExitRebootRequired:
      return kInstallSucceeded;
    case kExitDeclined:
      return kInstallDeclined;
    default:
      return kInstallFailed;
  }
}

std::wstring_view TransformForLanguage(std::wstring_view value) {
  if (EndsWithIgnoreCase(value, L"d")) value.remove_suffix(1);
  for (const auto& [language, transform] : kTransforms) {
    if (value == language) return transform;
  }
  return {};
}

}  // namespace updater
