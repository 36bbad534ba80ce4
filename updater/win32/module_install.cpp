// The module manager's installation of a package.
#include <utility>

#include "language/language_codes.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/engine_strings.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/package_screening.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/shell_execute.h"
#include "updater/win32/usage_report.h"
#include "updater/win32/vzip.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr wchar_t kViewerKey[] = L"Software\\Velmo Software\\Velmo Scrivo";
constexpr std::pair<const wchar_t*, const wchar_t*> kSearchOffers[] = {
    {L"installAskTool", L"/IsInstallSearchBar"},
    {L"defaultAskTool", L" /IsDefaultSearch"},
    {L"defaultPageAskTool", L" /IsHomePage"},
};

void PostPhase(const MODULEINFO& module, InstallPhase phase) {
  if (module.notify_window) PostMessageW(module.notify_window, kMsgInstallPhase, phase, 0);
}

// For the language chosen in the editor, else the one chosen at its installation.
std::wstring_view ChooseTransform() {
  const std::wstring_view chosen = TransformForLanguage(
      ReadRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, language::kChoiceCodeValue));
  if (!chosen.empty()) return chosen;
  return TransformForLanguage(ReadRegistryString(HKEY_LOCAL_MACHINE, kEditorKey, L"installLangid"));
}

std::wstring TransformsArgument(std::wstring_view transform) {
  return transform.empty() ? L"" : ConcatStrings(L" Transforms=", transform);
}

std::wstring ProgramFor(const _SetupInfo& entry) {
  if (!entry.NeedsInstallerEngine()) return entry.file;
  return JoinPath(platform::GetSystemFolder(), L"msiexec.exe");
}

}  // namespace

int CScrivo_ModuleManager::InstallModule(const MODULEINFO* module, const InstallOptions& options,
                                         std::stop_token stop) {
  if (!module) return kInstallFailed;
  SetForegroundWindow(module->notify_window);
  PostPhase(*module, kPhaseStarted);

  TemporaryFolder folder(L"velvzip");
  if (folder.path().empty()) return kInstallFailed;
  if (CKW_Vzip::Extract(module->package_path, folder.path()) != ExtractResult::kExtracted) {
    folder.Delete();
    // What cannot be unpacked is of no use, and may be large; the user's own file stays.
    if (!options.local_package) DeleteFileW(module->package_path.c_str());
    if (!options.quiet && !stop.stop_requested()) {
      context_.ShowMessage(module->notify_window,
                           LoadFileFailureText(IDS_EXTRACT_FAILED, module->package_path),
                           MB_ICONEXCLAMATION);
    }
    SendMessageW(module->notify_window, kMsgCloseDialog, 0, 0);
    return kInstallFailed;
  }
  PostPhase(*module, kPhaseUnpacked);

  const std::optional<int> result = InstallEntries(*module, folder.path(), options, stop);
  if (!result) return kInstallFailed;
  PostPhase(*module, kPhaseEntriesRun);

  folder.Delete();
  if (!options.local_package) DeleteFileW(module->package_path.c_str());
  PostPhase(*module, kPhaseCleanedUp);
  if (result == kInstallSucceeded && !module->name.empty()) ReportUsage(*module);
  return *result;
}

std::optional<int> CScrivo_ModuleManager::InstallEntries(const MODULEINFO& module,
                                                         const std::wstring& folder,
                                                         const InstallOptions& options,
                                                         const std::stop_token& stop) {
  // Held, and the folder sealed, until the last entry has ended.
  ScreenedPackage package(folder);
  const std::vector<_SetupInfo> entries =
      package.refusal() ? std::vector<_SetupInfo>{} : LoadSetupList(folder);
  package.Judge(entries);
  if (ShowRefusal(module, package, options.quiet)) return kInstallFailed;
  if (entries.empty()) return kInstallFailed;

  int result = kInstallSucceeded;
  for (const _SetupInfo& entry : entries) {
    const std::optional<int> entry_result = InstallEntry(module, entry, package, options, stop);
    if (!entry_result) return std::nullopt;
    if (ShowRefusal(module, package, options.quiet)) return kInstallFailed;
    if (result == kInstallSucceeded) result = *entry_result;
  }
  return result;
}

bool CScrivo_ModuleManager::ShowRefusal(const MODULEINFO& module, const ScreenedPackage& package,
                                        bool quiet) {
  const std::optional<std::wstring>& file = package.refusal();
  if (!file) return false;
  // A quiet installation fails without a box, as it does when the package does not unpack.
  if (quiet) return true;
  // Named by the file that broke the rule, else by the package.
  const std::wstring& name = file->empty() ? module.package_path : *file;
  context_.ShowMessage(module.notify_window, LoadFileFailureText(IDS_STATUS_FAILED, name),
                       MB_ICONEXCLAMATION);
  return true;
}

std::optional<int> CScrivo_ModuleManager::InstallEntry(const MODULEINFO& module,
                                                       const _SetupInfo& entry,
                                                       ScreenedPackage& package,
                                                       const InstallOptions& options,
                                                       const std::stop_token& stop) {
  if (stop.stop_requested()) return std::nullopt;
  // Stays open until the process has ended, so that what runs is what was verified.
  const signature_check::SignerRule publisher = signature_check::PublisherRule();
  const platform::UniqueFile verified =
      signature_check::OpenFileSignedBy(entry.file, std::span(&publisher, 1));
  if (!verified || !package.Passed(entry.file)) return kInstallFailed;

  SetupEnvironment environment{product_folder_, GetSearchOfferSwitches()};
  if (const std::wstring_view transform = ChooseTransform();
      entry.NeedsInstallerEngine() && !transform.empty() &&
      package.Passed(JoinPath(GetFolderPart(entry.file), transform))) {
    environment.transforms_argument = TransformsArgument(transform);
  }
  const std::optional<std::wstring> parameters =
      BuildSetupParameters(module, entry, options, environment);
  if (!parameters) return kInstallFailed;
  if (!PrepareEditor(entry, options, module.notify_window, stop)) return std::nullopt;

  // The last look, since the user may have had the folder open while a question was shown.
  package.CheckUnchanged();
  if (package.refusal()) return kInstallFailed;
  const std::optional<DWORD> exit_code =
      RunThroughShell(ProgramFor(entry), *parameters, Rights::kElevated, SW_SHOW);
  if (!exit_code) return kInstallFailed;
  if (*exit_code == 0) context_.SendNotice(module.name);
  return ResultOfExitCode(entry, *exit_code);
}

// Gets the editor and its font file out of the entry's way; false when the user cancels.
bool CScrivo_ModuleManager::PrepareEditor(const _SetupInfo& entry, const InstallOptions& options,
                                          HWND owner, const std::stop_token& stop) {
  const bool replaces_editor = entry.IsUpdater() || (entry.IsPatch() && !options.quiet);
  if (replaces_editor && !WaitUntilEditorIsClosed(owner, stop)) return false;

  const std::wstring font = JoinPath(product_folder_, L"kwpdfcjk.bin");
  if (Contains(entry.file, L"Eastern Asian Language") && platform::IsFile(font) &&
      !DeleteFileW(font.c_str())) {
    if (!WaitUntilEditorIsClosed(owner, stop)) return false;
    DeleteFileW(font.c_str());
  }
  return true;
}

bool CScrivo_ModuleManager::WaitUntilEditorIsClosed(HWND owner, const std::stop_token& stop) {
  const std::wstring request = GetProductName() + LoadLanguageString(IDS_CLOSE_EDITOR);
  while (!stop.stop_requested()) {
    if (!IsEditorRunning()) return true;
    if (context_.ShowMessage(owner, request, MB_RETRYCANCEL) != IDRETRY) break;
  }
  return false;
}

void CScrivo_ModuleManager::ReportUsage(const MODULEINFO& module) {
  if (!usage_report_) {
    usage_report_ = std::make_unique<count_ocr_plug>(context_.command_info().GetVersion());
  }
  usage_report_->SetPlug(module.name, module.version);
  usage_report_->StartReport();
}

std::vector<_SetupInfo> CScrivo_ModuleManager::LoadSetupList(const std::wstring& folder) {
  if (folder.empty()) return {};
  return ParseSetupList(ReadDocument(JoinPath(folder, L"Setup.xml"), kLongestDocument), folder);
}

std::wstring CScrivo_ModuleManager::GetTransformsArgument() {
  return TransformsArgument(ChooseTransform());
}

std::wstring CScrivo_ModuleManager::GetSearchOfferSwitches() {
  std::wstring switches;
  for (const auto& [value, offer] : kSearchOffers) {
    if (ReadRegistryString(HKEY_LOCAL_MACHINE, kViewerKey, value) == L"1") switches += offer;
  }
  return switches;
}

}  // namespace updater
