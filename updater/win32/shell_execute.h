#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace updater {

enum class Rights { kInherited, kElevated };

// Starts a file through the shell and waits for its process without limit. Gives the exit code, or
// nothing when no process could be started. An elevated program works in its own folder.
std::optional<DWORD> RunThroughShell(const std::wstring& file, const std::wstring& parameters,
                                     Rights rights, int show_command);

}  // namespace updater
