#include "setup/polyforge/installer_job.h"

#include <utility>

#include "setup/polyforge/languages.h"
#include "setup/polyforge/text.h"

namespace polyforge {
namespace {

constexpr uint32_t kSuccess = 0;
constexpr uint32_t kRestartInitiated = 1641;
constexpr uint32_t kRestartRequired = 3010;

// One argument of the engine's command line. Backslashes before the closing quote are doubled, or
// the last would escape it and join the arguments after it to the path.
std::wstring QuoteArgument(std::wstring_view path) {
  std::wstring text(path);
  text.append(text.size() - (text.find_last_not_of(L'\\') + 1), L'\\');
  return QuotePath(text);
}

}  // namespace

std::wstring TransformFile(std::wstring_view language) {
  return kTransformFolder + std::wstring(language) + L".mst";
}

InstallerJob::InstallerJob(OptionList options, bool product_installed)
    : options_(std::move(options)), operation_(ChooseOperation(product_installed)) {}

const InstallerJob::Operation& InstallerJob::ChooseOperation(bool product_installed) const {
  if (Has(OptionId::kRepair)) return kRepair;
  if (Has(OptionId::kUninstall)) return kUninstall;
  return Has(OptionId::kQuiet) && product_installed ? kRepair : kInstall;
}

std::wstring InstallerJob::CommandLine(const std::wstring& package_folder,
                                       std::wstring_view log_path,
                                       std::wstring_view language) const {
  const bool installing = &operation_ == &kInstall;
  std::wstring command = L"msiexec";
  const auto add = [&](std::wstring_view piece) { command.append(L" ").append(piece); };

  add(operation_.engine_switch);
  add(QuoteArgument(package_folder + kPackageFile));
  if (Has(OptionId::kQuiet)) add(L"/qn /norestart");
  add(L"/l*v " + QuoteArgument(log_path));
  if (language != kDefaultLanguage) {
    add(L"TRANSFORMS=" + QuoteArgument(package_folder + TransformFile(language)));
  }
  if (installing && Has(OptionId::kForce)) add(L"REMOVENEWVERSION=1");
  if (Has(OptionId::kUninstall) && Has(OptionId::kClean)) add(L"CLEAN=1");
  if (installing) {
    add(Has(OptionId::kShortcut) ? L"DESKTOP_SHORTCUT=1" : L"DESKTOP_SHORTCUT=0");
    add(L"WIN8TILE=1");
  }
  return command;
}

Outcome InstallerJob::Finished(uint32_t engine_exit_code) const {
  const auto success = [&](std::wstring_view format, uint32_t exit_code) {
    return Outcome{FormatText(format, operation_.name), false, exit_code};
  };
  switch (engine_exit_code) {
    case kSuccess:
      return success(L"%s finished.", kSuccess);
    case kRestartInitiated:
      return success(L"%s finished, a restart has been initiated.", kSuccess);
    case kRestartRequired:
      return success(L"%s finished, a restart is required to complete the install.",
                     kRestartRequired);
    default:
      return Failed(engine_exit_code);
  }
}

Outcome InstallerJob::Failed(uint32_t exit_code) const {
  return {FormatText(L"%s failed.", operation_.name), true, exit_code};
}

}  // namespace polyforge
