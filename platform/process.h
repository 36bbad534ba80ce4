#pragma once

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace platform {

// Starts the program at `path`, which is never searched for and never handed to a program that
// the shell's settings for its kind of file name, without inherited handles, in the current folder
// `folder` (null: this process's own), with the environment block `environment` (null: this
// process's). `command_line` begins with the program's name. On failure the result is empty and
// GetLastError() tells why.
UniqueHandle StartProcess(const std::wstring& path, std::wstring command_line, DWORD flags = 0,
                          const wchar_t* folder = nullptr,
                          const std::wstring* environment = nullptr);

// Nothing when the process did not end in time or its exit code cannot be read.
std::optional<DWORD> WaitForExitCode(const UniqueHandle& process, DWORD milliseconds = INFINITE);

}  // namespace platform
