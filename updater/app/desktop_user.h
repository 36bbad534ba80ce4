// An updater that an administrator's rights reached although it asked for none (an elevated editor
// started it, or somebody asked the system to elevate it) gives its work to the desktop's user.
// Its work takes folders, files and a product folder from the user's profile and command line,
// where the user's own programs could put a link that leads its writes and deletes elsewhere; run
// as that user, nothing of it reaches further than the user could alone.
#pragma once

#include <string>

namespace updater {

// Whom the desktop's shell runs as.
enum class DesktopRights {
  kElevated,    // this process's own user with full rights, as without elevation prompts:
                // nobody is beside this process with fewer rights, so there is nothing to give back
  kUnelevated,  // the signed-in user with standard rights
  kUnknown,     // no shell, one whose rights cannot be read (as another user's may not be), or
                // an elevated one of somebody else
};
DesktopRights DesktopShellRights();

// Starts the program with `parameters` through the desktop's shell, and so with its rights and
// from its process; does not wait. False when the shell could not be asked.
bool StartAsDesktopUser(const std::wstring& program, const std::wstring& parameters);

}  // namespace updater
