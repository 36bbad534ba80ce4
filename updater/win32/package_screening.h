// A signed installer vouches for itself only. Windows loads libraries from a program's folder
// first, and installers run or unpack what lies beside them, so a package is judged as a whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "updater/setup_command.h"

namespace updater {

// Verifies every file of an unpacked package that can carry code, whether `entries` lists it or
// not. A listed file or a transform that fails is deleted, since the rest can do without it; after
// any other failure there is no result, and nothing of the package may be started. Gives the
// verified files, to be kept open until the last entry has ended.
std::optional<std::vector<platform::UniqueFile>> ScreenPackage(const std::wstring& folder,
                                                               std::span<const _SetupInfo> entries);

}  // namespace updater
