#include "updater/win32/partner_installers.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/protected_files.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/paths.h"
#include "updater/win32/folders.h"
#include "updater/win32/program_run.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_places.h"

namespace updater {
namespace {

constexpr wchar_t kWpsUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kingsoft Office";

std::array<signature_check::SignerRule, 2> PartnerSigners() {
  return {signature_check::PublisherRule(), signature_check::PartnerRule()};
}

// A partner's installer, copied into a folder of its own, so that no library that others left
// beside the original is loaded with it, and held there once judged. As this user, the folder is
// one of the user's temporary folder. As administrator, what the user can change counts for
// nothing: the folder is made with its rights in the elevated step's root, the copy is judged on
// the handle that holds it, and what the installer unpacks goes to a temporary folder beside it.
class PartnerCopy {
 public:
  // Nothing runs when there is no program, or it cannot be copied, or the publisher or the
  // partner did not sign it.
  PartnerCopy(const std::optional<std::wstring>& program, const wchar_t* prefix) {
    if (!program) return;
    if (RunsElevated()) {
      StageForAdministrator(*program, prefix);
    } else {
      StageForUser(*program, prefix);
    }
  }
  PartnerCopy(const PartnerCopy&) = delete;
  PartnerCopy& operator=(const PartnerCopy&) = delete;

  ~PartnerCopy() {
    held_.reset();
    if (!step_ || !*step_) return;
    // Nothing may hold the folder when it is deleted.
    const std::wstring name = platform::GetFileName(step_->path());
    step_.reset();
    platform::DeleteTreeIn(root_.get(), name);
  }

  // Runs it hidden, with this process's rights. Nothing when it did not run.
  std::optional<DWORD> Run(const std::wstring& parameters) const {
    if (path_.empty()) return std::nullopt;
    return RunProgram(path_, parameters, platform::GetParentDirectory(path_), SW_HIDE,
                      temporary_path_);
  }

 private:
  // As this user, who could do all of this alone: an installer that asks for administrator is
  // refused by the system rather than elevated.
  void StageForUser(const std::wstring& program, const wchar_t* prefix) {
    user_folder_ = std::make_unique<TemporaryFolder>(prefix);
    if (user_folder_->path().empty()) return;
    const std::wstring copy =
        platform::JoinPath(user_folder_->path(), GetPathTitle(user_folder_->path()) + L".exe");
    if (!CopyFileW(program.c_str(), copy.c_str(), /*bFailIfExists=*/TRUE)) return;
    held_ = signature_check::OpenFileSignedBy(copy, PartnerSigners());
    if (held_) path_ = copy;
  }

  void StageForAdministrator(const std::wstring& program, const wchar_t* prefix) {
    const std::wstring root_path = StagingRootPath();
    if (root_path.empty()) return;
    root_ = platform::OpenAdministratorsFolder(root_path, platform::kAdministratorsOnlyRights);
    if (!root_) return;
    step_ = std::make_unique<StepFolder>(StepFolder::Create(root_.get()));
    if (!*step_) return;
    const platform::UniqueHandle own = step_->CreateFolder(kProgramFolder);
    const platform::UniqueHandle temporary = step_->CreateFolder(kStepTemporaryFolder);
    const std::wstring name = prefix + std::wstring(L".exe");
    if (!own || !temporary || !CopyNewFile(own.get(), name, program)) return;
    const std::wstring copy =
        platform::JoinPath(platform::JoinPath(step_->path(), kProgramFolder), name);
    platform::UniqueFile file =
        platform::OpenPlainFile(own.get(), name, GENERIC_READ, FILE_SHARE_READ);
    if (!file || !signature_check::IsFileSignedBy(file.get(), copy, PartnerSigners())) return;
    held_ = std::move(file);
    path_ = copy;
    temporary_path_ = platform::JoinPath(step_->path(), kStepTemporaryFolder);
  }

  static constexpr wchar_t kProgramFolder[] = L"partner";

  std::unique_ptr<TemporaryFolder> user_folder_;
  platform::UniqueHandle root_;
  std::unique_ptr<StepFolder> step_;
  std::wstring path_;
  std::wstring temporary_path_;
  platform::UniqueFile held_;
};

}  // namespace

void RunPartnerInstallers(const FirstRunSwitches& switches, ReportFacts& facts) {
  // Copied at once, because the installer that left it behind may clean up while the other runs.
  const PartnerCopy youdao(switches.youdao_installer, L"youdao");
  if (switches.wps_tool) {
    PartnerCopy(switches.wps_tool, L"Wps").Run(switches.wps_parameters);
    facts.wps_installed =
        !ReadRegistryText(HKEY_LOCAL_MACHINE, kWpsUninstallKey, L"UninstallString").empty();
  }
  facts.youdao_installed = youdao.Run(switches.youdao_parameters) == DWORD{0};
}

}  // namespace updater
