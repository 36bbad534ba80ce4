#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace updater {

// Whether the process (opened with PROCESS_QUERY_LIMITED_INFORMATION) runs with an
// administrator's full rights; nothing when that cannot be read.
std::optional<bool> IsElevated(HANDLE process);
// True when this process does, as it does when an elevated installer starts it: what it starts then
// runs so too. Also when it cannot tell.
bool RunsElevated();

// Starts the program at the full path `program` with `arguments`, in `folder`, and waits for it
// without limit. The program is never searched for, and never started through the shell, whose
// associations the user may have changed; one that asks for more rights than this process has is
// not started. Gives the exit code, or nothing when no process could be started. With a
// `temporary_folder`, which only elevated code stages, the program has that as its temporary folder
// and the environment of EnvironmentForStagedProgram(); otherwise that of this process.
std::optional<DWORD> RunProgram(const std::wstring& program, const std::wstring& arguments,
                                const std::wstring& folder, int show_command,
                                const std::wstring& temporary_folder = {});

// This process's environment block for a program that runs as administrator: TMP and TEMP name
// `temporary_folder`, and a variable that the user's own registry sets (which the system gives to
// an elevated program of the same user too) has the machine's value instead, or is left out.
std::wstring EnvironmentForStagedProgram(const std::wstring& temporary_folder);

}  // namespace updater
