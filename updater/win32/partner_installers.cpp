#include "updater/win32/partner_installers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

struct FileIdentity {
  DWORD volume = 0;
  uint64_t index = 0;

  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(HANDLE object) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!object || !GetFileInformationByHandle(object, &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

// The partner's program for an installer that runs as administrator: only where the installation
// put it, in the product's folder or a folder inside it, and only when every folder from the
// drive down is one that only administrators can change. Those folders are told apart by what
// they are, not by how the path spells them, and stay held while the file is; so is the file,
// against writing, renaming and deleting. What lies anywhere else, its user may have chosen or
// may change.
struct InstalledProgram {
  std::vector<platform::UniqueHandle> above;
  platform::UniqueHandle folder;
  platform::UniqueFile file;
};

InstalledProgram OpenInstalledProgram(const std::wstring& program) {
  InstalledProgram held;
  std::wstring product = InstalledProgramFolder();
  while (product.ends_with(L'\\')) product.pop_back();
  if (product.empty() || program.size() < 3 || program[1] != L':' || program[2] != L'\\') {
    return held;
  }
  const std::wstring path = platform::GetAbsolutePath(program);
  const platform::UniqueHandle product_folder = platform::OpenKeptFolders(product);
  held.folder = platform::OpenKeptFolders(platform::GetParentDirectory(path), 0,
                                          platform::kFolderAccess, &held.above);
  const std::optional<FileIdentity> product_identity = IdentityOf(product_folder.get());
  if (!held.folder || !product_identity) return {};
  const bool in_product = IdentityOf(held.folder.get()) == product_identity ||
                          std::ranges::any_of(held.above, [&](const platform::UniqueHandle& above) {
                            return IdentityOf(above.get()) == product_identity;
                          });
  if (!in_product) return {};
  held.file = platform::OpenPlainFile(held.folder.get(), platform::GetFileName(path), GENERIC_READ,
                                      FILE_SHARE_READ);
  return held;
}

// A partner's installer, copied into a folder of its own, so that no library that others left
// beside the original is loaded with it, and held there once judged. As this user, the folder is
// one of the user's temporary folder. As administrator, what the user can change counts for
// nothing: the program comes only from the product's folder, the folder is made with its rights in
// the elevated step's root, the copy is judged on the handle that holds it, what the installer
// unpacks goes to a temporary folder beside it, and its parameters name no place.
class PartnerCopy {
 public:
  // Nothing runs when there is no program, or it cannot be copied, or the publisher or the
  // partner did not sign it.
  PartnerCopy(const std::optional<std::wstring>& program, const wchar_t* prefix) {
    if (!program) return;
    elevated_ = RunsElevated();
    if (elevated_) {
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
    if (path_.empty() || (elevated_ && !NamesNoPlace(parameters))) return std::nullopt;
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
    const InstalledProgram source = OpenInstalledProgram(program);
    if (!source.file) return;
    const std::wstring root_path = StagingRootPath();
    if (root_path.empty()) return;
    root_ = platform::OpenAdministratorsFolder(root_path, platform::kAdministratorsOnlyRights);
    if (!root_) return;
    step_ = std::make_unique<StepFolder>(StepFolder::Create(root_.get()));
    if (!*step_) return;
    const platform::UniqueHandle own = step_->CreateFolder(kProgramFolder);
    const platform::UniqueHandle temporary = step_->CreateFolder(kStepTemporaryFolder);
    const std::wstring name = prefix + std::wstring(L".exe");
    if (!own || !temporary || !CopyNewFile(own.get(), name, source.file.get())) return;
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

  bool elevated_ = false;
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
