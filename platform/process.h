#pragma once

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace platform {

// Starts the program at `path`, which is never searched for, without inherited handles.
// `command_line` begins with the program's name. On failure the result is empty and
// GetLastError() tells why.
UniqueHandle StartProcess(const std::wstring& path, std::wstring command_line, DWORD flags = 0);

// Nothing when the process did not end in time or its exit code cannot be read.
std::optional<DWORD> WaitForExitCode(const UniqueHandle& process, DWORD milliseconds = INFINITE);

}  // namespace platform
