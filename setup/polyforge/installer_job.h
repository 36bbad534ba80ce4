// What the installer engine is asked to do, and what the user is told about it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "setup/polyforge/command_line.h"

namespace polyforge {

// Where the payload's files lie below the folder that it is extracted to.
inline constexpr wchar_t kPackageFile[] = L"Setup.msi";
inline constexpr wchar_t kTransformFolder[] = L"Transforms\\";
std::wstring TransformFile(std::wstring_view language);

struct Outcome {
  std::wstring message;
  bool is_error;
  uint32_t exit_code;
};

class InstallerJob {
 public:
  // A quiet installation of a product that is already installed becomes a repair.
  InstallerJob(OptionList options, bool product_installed);

  // `package_folder` ends with a backslash; neither path holds a double quote.
  std::wstring CommandLine(const std::wstring& package_folder, std::wstring_view log_path,
                           std::wstring_view language) const;

  std::wstring_view ProgressMessage() const { return operation_.progress; }
  Outcome Finished(uint32_t engine_exit_code) const;
  Outcome Failed(uint32_t exit_code) const;

 private:
  struct Operation {
    std::wstring_view engine_switch;
    std::wstring_view progress;
    std::wstring_view name;
  };
  static constexpr Operation kInstall{L"/i", L"Now installing, please wait...", L"Setup"};
  static constexpr Operation kRepair{L"/fomus", L"Now repairing, please wait...", L"Repair"};
  static constexpr Operation kUninstall{L"/x", L"Now uninstalling, please wait...", L"Uninstall"};

  bool Has(OptionId id) const { return HasOption(options_, id); }
  const Operation& ChooseOperation(bool product_installed) const;

  OptionList options_;
  const Operation& operation_;
};

}  // namespace polyforge
