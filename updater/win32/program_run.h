#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/desktop_user.h"

namespace updater {

using platform::IsElevated;
using platform::RunsElevated;

// Starts the program at the full path `program` with `arguments`, in `folder`, and waits for it
// without limit. The program is never searched for, and never started through the shell, whose
// associations the user may have changed; one that asks for more rights than this process has is
// not started. Gives the exit code, or nothing when no process could be started. With a
// `temporary_folder`, which only elevated code stages, the program has that as its temporary folder
// and the environment of EnvironmentForStagedProgram(), and is not started when the system cannot
// make that; otherwise it has the environment of this process.
std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command,
                                const std::wstring& temporary_folder = {});

// The environment block for a program that runs as administrator: the machine's own variables,
// nothing of the user's keys or of this process, with TMP and TEMP naming `temporary_folder`.
std::wstring EnvironmentForStagedProgram(const std::wstring& temporary_folder);

}  // namespace updater
