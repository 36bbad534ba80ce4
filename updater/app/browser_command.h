#pragma once

#include <string>
#include <string_view>

namespace updater {

// The command line that opens `target` with the program of a file class's "open" command. The
// target may come from a server: whatever it holds, it stays one quoted argument. Empty when the
// command names no program, since the target itself would then be run.
std::wstring BuildBrowserCommand(std::wstring_view open_command, std::wstring_view target);

}  // namespace updater
