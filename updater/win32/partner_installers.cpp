#include "updater/win32/partner_installers.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/paths.h"
#include "updater/win32/folders.h"
#include "updater/win32/program_run.h"
#include "updater/win32/registry_strings.h"

namespace updater {
namespace {

constexpr wchar_t kWpsUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kingsoft Office";

// A partner's installer, copied into a folder of its own, so that no library that others left
// beside the original is loaded with it, and held there once judged.
class PartnerCopy {
 public:
  // Nothing runs when there is no program, or it cannot be copied, or the publisher or the
  // partner did not sign it.
  PartnerCopy(const std::optional<std::wstring>& program, const wchar_t* prefix)
      : folder_(std::make_unique<TemporaryFolder>(prefix)) {
    if (!program || folder_->path().empty()) return;
    const std::wstring copy =
        platform::JoinPath(folder_->path(), GetPathTitle(folder_->path()) + L".exe");
    if (!CopyFileW(program->c_str(), copy.c_str(), /*bFailIfExists=*/TRUE)) return;
    const std::array signers{signature_check::PublisherRule(), signature_check::PartnerRule()};
    held_ = signature_check::OpenFileSignedBy(copy, signers);
    if (held_) path_ = copy;
  }

  // Runs it hidden, as this user: one that asks for administrator is not started. Nothing when it
  // did not run.
  std::optional<DWORD> Run(const std::wstring& parameters) const {
    if (path_.empty()) return std::nullopt;
    return RunProgram(path_, parameters, folder_->path(), SW_HIDE);
  }

 private:
  std::unique_ptr<TemporaryFolder> folder_;
  std::wstring path_;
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
