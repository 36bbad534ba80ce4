// The environment of what runs as administrator. A process that the system elevated for a user
// carries that user's variables: those of the user's own keys (HKCU\Environment, and
// HKCU\Volatile Environment, which the user's programs may write too), which can name a library
// search path, a runtime's profiler or another system folder. So what an elevated program starts
// gets the machine's own variables, and a path that it uses is never expanded from its own.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The machine's own variables as the system gives them to a process that no user started: nothing
// of either of the user's keys, nor of this process. A block for CreateProcessW with
// CREATE_UNICODE_ENVIRONMENT, with TEMP and TMP naming `temporary_folder` (as the machine has them
// when it is empty). Empty when the system could not make one: then nothing is to be started.
std::wstring MachineEnvironmentBlock(const std::wstring& temporary_folder);

// `text` with each %NAME% replaced by the machine's value of NAME, never this process's; a name
// that the machine lacks is left as it is, with its percent signs.
std::wstring ExpandMachineVariables(std::wstring_view text);

// The machine's common application-data folder, without a final backslash, from the machine's
// registry expanded with the machine's variables only; empty when it cannot be read or is not a
// full path.
std::wstring MachineApplicationDataFolder();

}  // namespace platform
