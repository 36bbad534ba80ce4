// How the entries of a package's "Setup.xml" are started, and what their exit codes mean.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "updater/module_info.h"

namespace updater {

// Results of an installation. Any other value is the exit code of a patch; only kInstallSucceeded
// is a success.
inline constexpr int kInstallFailed = 0;
inline constexpr int kInstallSucceeded = 1;
inline constexpr int kInstallDeclined = 10;  // a setup program exited with 1

struct InstallOptions {
  // The user chose the package from disk: it is kept, and its entries' own "iscommon" counts.
  bool local_package = false;
  // No box for a broken package, and patches do not wait for the editor to be closed.
  bool quiet = false;
  bool search_offer = false;
  bool home_page_offer = false;
};

// One entry of "Setup.xml".
struct _SetupInfo {
  std::wstring file;  // a full path in the unpack folder; empty when the entry cannot be started
  std::wstring parameter;
  bool is_common = false;

  bool IsPatch() const;
  // The entry is the editor's own setup.
  bool IsUpdater() const;
  // The entry is the editor's own setup as a package for the installer engine.
  bool NeedsInstallerEngine() const;
};

// What the command lines take from this machine.
struct SetupEnvironment {
  std::wstring product_folder;
  std::wstring search_offer_switches;
  std::wstring transforms_argument;
};

// The parameters for the entry's program, or for the installer engine. Nothing when the module's
// name would break out of its place in them.
std::optional<std::wstring> BuildSetupParameters(const MODULEINFO& module, const _SetupInfo& entry,
                                                 const InstallOptions& options,
                                                 const SetupEnvironment& environment);

// The installation result that the exit code of an entry stands for.
int ResultOfExitCode(const _SetupInfo& entry, uint32_t exit_code);

// The installer transform for a language value, "49016" or "49016d"; empty when there is none.
std::wstring_view TransformForLanguage(std::wstring_view value);

}  // namespace updater
