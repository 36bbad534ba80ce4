#include "updater/win32/step_jobs.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/step_protocol.h"
#include "updater/text.h"
#include "updater/win32/held_folder.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/package_screening.h"
#include "updater/win32/program_run.h"
#include "updater/win32/vzip.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr wchar_t kPackageName[] = L"package.vzip";
constexpr wchar_t kUnpackFolder[] = L"package";
constexpr wchar_t kOfferFolder[] = L"offer";
// The core's streams cannot read a larger package.
constexpr uint64_t kLargestPackage = 0x7FFFFFFF;

std::wstring Quoted(std::wstring_view text) { return ConcatStrings(L"\"", text) + L'"'; }

class Installation {
 public:
  Installation(StepChannel& channel, const StepFolder& folder, const StepPlan& plan)
      : channel_(channel),
        folder_(folder),
        plan_(plan),
        request_(plan.request),
        product_folder_(WithoutFinalBackslash(InstalledProgramFolder())) {}

  void Run() {
    const std::optional<ExtractResult> unpacked = Unpack();
    if (!unpacked) return;
    MessageWriter answer(StepMessage::kUnpacked);
    answer.Add(static_cast<uint32_t>(*unpacked));
    if (*unpacked != ExtractResult::kExtracted) {
      CleanUp();
      channel_.Send(answer);
      return;
    }
    channel_.Send(answer);

    // The last message, which the user's side may take as the end: the folder is gone by then.
    std::optional<MessageWriter> last = RunEntries();
    CleanUp();
    if (last) channel_.Send(*last);
  }

 private:
  // Nothing when the user's side abandons the installation.
  std::optional<MessageWriter> RunEntries() {
    temporary_ = folder_.CreateFolder(kStepTemporaryFolder);
    ScreenedPackage package(unpacked_.get(), unpack_path_);
    const std::string list =
        package.refusal() ? std::string() : package.Read(L"Setup.xml", kLongestDocument);
    const std::vector<_SetupInfo> entries = ParseSetupList(list, unpack_path_);
    // Only what the administrator saw named may start or be loaded, so the package must be the
    // approved one.
    package.CheckPlan(plan_, list);
    package.Judge(entries, plan_.transform ? std::wstring_view(plan_.transform->name) : L"");
    for (const _SetupInfo& entry : entries) {
      if (package.refusal()) break;
      if (!RunEntry(entry, package)) return std::nullopt;
    }
    if (const std::optional<std::wstring>& file = package.refusal()) {
      return std::move(MessageWriter(StepMessage::kRefused).Add(std::wstring_view(*file)));
    }
    return std::move(MessageWriter(StepMessage::kFinished).Add(true));
  }

  // Deletes the package and what it unpacked to, once nothing holds them.
  void CleanUp() {
    unpacked_.reset();
    temporary_.reset();
    folder_.Empty();
  }

  // Takes the package from the pipe into a file of the step's folder, and unpacks that into a
  // folder of its own. Nothing when the user's side has gone or sent no package.
  std::optional<ExtractResult> Unpack() {
    const std::wstring package_path = platform::JoinPath(folder_.path(), kPackageName);
    {
      const platform::UniqueFile package = platform::CreateNewFile(
          folder_.handle(), kPackageName, platform::kAdministratorsOnlyRights, GENERIC_WRITE);
      if (!package) return std::nullopt;
      uint64_t size = 0;
      for (;;) {
        const std::string message = channel_.Receive();
        MessageReader reader(message);
        const std::optional<std::string_view> piece = reader.Bytes();
        if (reader.kind() != StepMessage::kPackagePiece || !piece || !reader.AtEnd()) {
          return std::nullopt;
        }
        if (piece->empty()) break;
        size += piece->size();
        if (size > kLargestPackage ||
            !platform::WriteAll(package, std::as_bytes(std::span(*piece)))) {
          return std::nullopt;
        }
      }
    }
    unpack_path_ = platform::JoinPath(folder_.path(), kUnpackFolder);
    unpacked_ = folder_.CreateFolder(kUnpackFolder);
    if (!unpacked_) return std::nullopt;
    const ExtractResult result = CKW_Vzip::Extract(package_path, unpack_path_);
    DeleteFileW(package_path.c_str());
    return result;
  }

  // Asks whether the entry may start; false when the user's side abandons the installation.
  bool MayStart(bool close_editor) {
    if (!channel_.Send(MessageWriter(StepMessage::kMayStart).Add(close_editor))) return false;
    const std::string answer = channel_.Receive();
    MessageReader reader(answer);
    const std::optional<bool> go = reader.Flag();
    return reader.kind() == StepMessage::kAnswer && reader.AtEnd() && go == true;
  }

  bool EntryEnded(std::optional<DWORD> exit_code, int result) {
    return channel_.Send(MessageWriter(StepMessage::kEntryEnded)
                             .Add(exit_code.has_value())
                             .Add(static_cast<uint32_t>(exit_code.value_or(0)))
                             .Add(static_cast<uint32_t>(result)));
  }

  // False when the installation is abandoned.
  bool RunEntry(const _SetupInfo& entry, ScreenedPackage& package) {
    SetupEnvironment environment{product_folder_, CScrivo_ModuleManager::GetSearchOfferSwitches()};
    if (entry.NeedsInstallerEngine() && plan_.transform &&
        package.Passed(JoinPath(GetFolderPart(entry.file), plan_.transform->name))) {
      environment.transforms_argument = ConcatStrings(L" Transforms=", plan_.transform->name);
    }
    const std::optional<std::wstring> parameters =
        package.Passed(entry.file)
            ? BuildSetupParameters(request_.module, entry, request_.options, environment)
            : std::nullopt;
    if (!parameters) return EntryEnded(std::nullopt, kInstallFailed);

    const bool replaces_editor = entry.IsUpdater() || (entry.IsPatch() && !request_.options.quiet);
    if (!MayStart(replaces_editor)) return false;
    // The editor holds its font file while it runs.
    const std::wstring font = JoinPath(product_folder_, L"kwpdfcjk.bin");
    if (Contains(entry.file, L"Eastern Asian Language") && platform::IsFile(font) &&
        !DeleteFileW(font.c_str())) {
      if (!MayStart(true)) return false;
      DeleteFileW(font.c_str());
    }

    // The last look, since an entry that ran before could have added to the folder.
    package.CheckUnchanged();
    if (package.refusal()) return true;
    const std::optional<DWORD> exit_code = Start(entry, *parameters);
    return EntryEnded(exit_code, exit_code ? ResultOfExitCode(entry, *exit_code) : kInstallFailed);
  }

  // The entry's program, or the system's installer engine for an installer package.
  std::optional<DWORD> Start(const _SetupInfo& entry, const std::wstring& parameters) {
    // Without a temporary folder of its own, an entry is not started.
    if (!temporary_) return std::nullopt;
    const std::wstring temporary = platform::JoinPath(folder_.path(), kStepTemporaryFolder);
    const std::wstring engine = JoinPath(platform::GetSystemFolder(), L"msiexec.exe");
    if (entry.NeedsInstallerEngine()) {
      return RunProgram(engine, parameters, unpack_path_, SW_SHOW, temporary);
    }
    // What the shell's default action does with a package.
    if (EndsWithIgnoreCase(entry.file, L".msi")) {
      return RunProgram(engine, L"/i " + Quoted(entry.file) + L' ' + parameters, unpack_path_,
                        SW_SHOW, temporary);
    }
    return RunProgram(entry.file, parameters, unpack_path_, SW_SHOW, temporary);
  }

  StepChannel& channel_;
  const StepFolder& folder_;
  const StepPlan& plan_;
  const InstallRequest& request_;
  const std::wstring product_folder_;
  std::wstring unpack_path_;
  platform::UniqueHandle unpacked_;
  platform::UniqueHandle temporary_;
};

// Copies the partner's program and libraries from the product's folder into a folder of their
// own, and runs the program there once all of them have passed; false when it did not run.
bool RunOfferCheck(const StepFolder& folder) {
  const std::wstring installed = InstalledProgramFolder();
  const platform::UniqueHandle offer = folder.CreateFolder(kOfferFolder);
  const platform::UniqueHandle temporary = folder.CreateFolder(kStepTemporaryFolder);
  if (installed.empty() || !offer || !temporary) return false;
  const std::wstring offer_path = platform::JoinPath(folder.path(), kOfferFolder);
  const std::wstring source = platform::JoinPath(installed, kOfferCheckFolder);
  for (const wchar_t* name : kOfferCheckFiles) {
    if (!CopyNewFile(offer.get(), name, platform::JoinPath(source, name))) return false;
  }
  const std::array signers{signature_check::PublisherRule(), signature_check::PartnerRule()};
  // Held, so that none of the files can change between the check and the program's end.
  std::vector<platform::UniqueFile> verified;
  const std::optional<std::vector<FolderEntry>> entries = ListHeldFolder(offer.get());
  if (!entries || entries->size() != std::size(kOfferCheckFiles)) return false;
  for (const FolderEntry& entry : *entries) {
    platform::UniqueFile file =
        entry.IsLinkOrFolder()
            ? platform::UniqueFile()
            : platform::OpenPlainFile(offer.get(), entry.name, GENERIC_READ, FILE_SHARE_READ);
    if (!file || !signature_check::IsFileSignedBy(
                     file.get(), platform::JoinPath(offer_path, entry.name), signers)) {
      return false;
    }
    verified.push_back(std::move(file));
  }
  return RunProgram(platform::JoinPath(offer_path, kOfferCheckProgram), L"chrometoolbar",
                    offer_path, SW_SHOW, platform::JoinPath(folder.path(), kStepTemporaryFolder))
      .has_value();
}

}  // namespace

void RunStepJob(StepChannel& channel, const StepFolder& folder, const StepPlan& plan) {
  const std::string message = channel.Receive();
  MessageReader reader(message);
  const StepMessage asked =
      plan.job == StepJob::kOfferCheck ? StepMessage::kOfferCheck : StepMessage::kInstall;
  // The user's side asks for what the administrator approved, or for nothing.
  if (reader.kind() != asked || !reader.AtEnd()) return;
  if (plan.job == StepJob::kOfferCheck) {
    const bool ran = RunOfferCheck(folder);
    folder.Empty();
    channel.Send(MessageWriter(StepMessage::kFinished).Add(ran));
  } else {
    Installation(channel, folder, plan).Run();
  }
}

}  // namespace updater
