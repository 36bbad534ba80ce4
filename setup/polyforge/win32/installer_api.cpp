/*
 * Loads msi.dll on first demand and hands out a table of its functions, complete or not at all.
 */
#include "setup/polyforge/win32/installer_api.h"

#include <optional>

#include "platform/library_search.h"

namespace polyforge {
namespace {

std::optional<InstallerApi> Load() {
  const HMODULE library = platform::LoadSystemLibrary(L"msi.dll");
  InstallerApi api{};
// One name serves as both the export and the member, so the two cannot differ.
#define FIND(function) platform::FindFunction(library, #function, api.function)
  const bool complete = library && FIND(MsiCloseHandle) && FIND(MsiCreateRecord) &&
                        FIND(MsiDatabaseCommit) && FIND(MsiDatabaseOpenViewW) &&
                        FIND(MsiGetProductInfoW) && FIND(MsiOpenDatabaseW) &&
                        FIND(MsiRecordGetStringW) && FIND(MsiRecordSetStringW) &&
                        FIND(MsiViewExecute) && FIND(MsiViewFetch) && FIND(MsiViewModify);
#undef FIND
  return complete ? std::optional(api) : std::nullopt;
}

}  // namespace

const InstallerApi* Installer() {
  // Load runs once, even with several threads, and a failure is remembered: later calls return
  // null without another try.
  static const std::optional<InstallerApi> api = Load();
  return api ? &*api : nullptr;
}

}  // namespace polyforge
