// The module manager's installation of a package, on the user's side: the elevated step
// (elevated_step.h) unpacks, judges and starts; the questions, boxes and notices stay here.
#include <string>
#include <utility>

#include "language/language_codes.h"
#include "platform/files.h"
#include "updater/engine_strings.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/step_protocol.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/package_plan.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_client.h"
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
// The longest file name that a refusal can name.
constexpr size_t kLongestName = 32767;

void PostPhase(const MODULEINFO& module, InstallPhase phase) {
  if (module.notify_window) PostMessageW(module.notify_window, kMsgInstallPhase, phase, 0);
}

std::wstring EditorLanguage() {
  return ReadRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, language::kChoiceCodeValue);
}

// The job, then the package in pieces. A package that cannot be read goes as an empty one, which
// the step then fails to unpack.
bool SendPackage(StepChannel& step, const MODULEINFO& module) {
  if (!step.Send(MessageWriter(StepMessage::kInstall))) return false;
  const platform::UniqueFile package = platform::OpenForReading(module.package_path);
  std::string piece(kLongestPackagePiece, '\0');
  DWORD size = 0;
  while (package && ReadFile(package.get(), piece.data(), kLongestPackagePiece, &size, nullptr) &&
         size > 0) {
    const auto bytes = std::as_bytes(std::span(piece.data(), size));
    if (!step.Send(MessageWriter(StepMessage::kPackagePiece).AddBytes(bytes))) return false;
  }
  return step.Send(MessageWriter(StepMessage::kPackagePiece).AddBytes({}));
}

}  // namespace

int CScrivo_ModuleManager::InstallModule(const MODULEINFO* module, const InstallOptions& options,
                                         std::stop_token stop) {
  if (!module) return kInstallFailed;
  SetForegroundWindow(module->notify_window);
  PostPhase(*module, kPhaseStarted);

  // What the administrator is asked to approve, read from the package as it lies here.
  StepPlan plan;
  const InstallRequest request{*module, options};
  const ExtractResult planned =
      PlanPackage(module->package_path, request, ChooseTransform(EditorLanguage()), plan);
  if (planned != ExtractResult::kExtracted) return UnpackingFailed(*module, options, stop);
  const std::optional<std::wstring> plan_text = FormatStepPlan(plan);
  StepFailure failure = StepFailure::kNotStarted;
  std::optional<StepChannel> step =
      plan_text ? StartElevatedStep(*plan_text, &failure) : std::nullopt;
  if (!step) {
    // A list that could not be shown to the administrator, or no place to stage in, is told; else
    // the user declined, or the installed updater is missing, and no entry could be started: the
    // installation ends as one whose entries all failed to start.
    if ((!plan_text || failure == StepFailure::kNoStagingPlace) && !options.quiet) {
      // Named by the list when it is what could not be shown, else by the package.
      const bool list_not_shown =
          !plan_text && FormatStepPlan({.job = StepJob::kInstall, .request = request});
      ShowRefusal(*module, list_not_shown ? L"Setup.xml" : L"");
    }
    PostPhase(*module, kPhaseEntriesRun);
    if (!options.local_package) DeleteFileW(module->package_path.c_str());
    PostPhase(*module, kPhaseCleanedUp);
    return kInstallFailed;
  }
  if (!SendPackage(*step, *module)) return kInstallFailed;
  const std::string answer = step->Receive();
  MessageReader unpacked(answer);
  const std::optional<uint32_t> extracted = unpacked.Number();
  if (unpacked.kind() != StepMessage::kUnpacked || !extracted) return kInstallFailed;
  if (*extracted != static_cast<uint32_t>(ExtractResult::kExtracted)) {
    return UnpackingFailed(*module, options, stop);
  }
  PostPhase(*module, kPhaseUnpacked);

  const std::optional<int> result = InstallEntries(*module, *step, options, stop);
  if (!result) return kInstallFailed;
  PostPhase(*module, kPhaseEntriesRun);
  if (!options.local_package) DeleteFileW(module->package_path.c_str());
  PostPhase(*module, kPhaseCleanedUp);
  if (result == kInstallSucceeded && !module->name.empty()) ReportUsage(*module);
  return *result;
}

int CScrivo_ModuleManager::UnpackingFailed(const MODULEINFO& module, const InstallOptions& options,
                                           const std::stop_token& stop) {
  // What cannot be unpacked is of no use, and may be large; the user's own file stays.
  if (!options.local_package) DeleteFileW(module.package_path.c_str());
  if (!options.quiet && !stop.stop_requested()) {
    context_.ShowMessage(module.notify_window,
                         LoadFileFailureText(IDS_EXTRACT_FAILED, module.package_path),
                         MB_ICONEXCLAMATION);
  }
  SendMessageW(module.notify_window, kMsgCloseDialog, 0, 0);
  return kInstallFailed;
}

std::optional<int> CScrivo_ModuleManager::InstallEntries(const MODULEINFO& module,
                                                         StepChannel& step,
                                                         const InstallOptions& options,
                                                         const std::stop_token& stop) {
  int result = kInstallSucceeded;
  bool any_entry = false;
  for (;;) {
    const std::string message = step.Receive();
    MessageReader reader(message);
    switch (reader.kind().value_or(StepMessage{})) {
      case StepMessage::kRefused:
        // A quiet installation fails without a box, as it does when the package does not unpack.
        if (!options.quiet) ShowRefusal(module, reader.Text(kLongestName).value_or(L""));
        return kInstallFailed;
      case StepMessage::kMayStart: {
        const bool close_editor = reader.Flag().value_or(true);
        const bool go = !stop.stop_requested() &&
                        (!close_editor || WaitUntilEditorIsClosed(module.notify_window, stop));
        if (!step.Send(MessageWriter(StepMessage::kAnswer).Add(go)) || !go) return std::nullopt;
        break;
      }
      case StepMessage::kEntryEnded: {
        const bool started = reader.Flag().value_or(false);
        const uint32_t exit_code = reader.Number().value_or(1);
        const int entry_result = static_cast<int>(reader.Number().value_or(kInstallFailed));
        if (started && exit_code == 0) context_.SendNotice(module.name);
        if (result == kInstallSucceeded) result = entry_result;
        any_entry = true;
        break;
      }
      case StepMessage::kFinished:
        return any_entry ? result : kInstallFailed;
      default:
        return std::nullopt;
    }
  }
}

void CScrivo_ModuleManager::ShowRefusal(const MODULEINFO& module, const std::wstring& file) {
  // Named by the file that broke the rule, else by the package.
  const std::wstring& name = file.empty() ? module.package_path : file;
  context_.ShowMessage(module.notify_window, LoadFileFailureText(IDS_STATUS_FAILED, name),
                       MB_ICONEXCLAMATION);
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

std::wstring_view CScrivo_ModuleManager::ChooseTransform(std::wstring_view editor_language) {
  const std::wstring_view chosen = TransformForLanguage(editor_language);
  if (!chosen.empty()) return chosen;
  return TransformForLanguage(ReadRegistryString(HKEY_LOCAL_MACHINE, kEditorKey, L"installLangid"));
}

std::wstring CScrivo_ModuleManager::GetTransformsArgument() {
  const std::wstring_view transform = ChooseTransform(EditorLanguage());
  return transform.empty() ? L"" : ConcatStrings(L" Transforms=", transform);
}

std::wstring CScrivo_ModuleManager::GetSearchOfferSwitches() {
  std::wstring switches;
  for (const auto& [value, offer] : kSearchOffers) {
    if (ReadRegistryString(HKEY_LOCAL_MACHINE, kViewerKey, value) == L"1") switches += offer;
  }
  return switches;
}

}  // namespace updater
