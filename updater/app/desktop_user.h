// An updater that an administrator's rights reached although it asked for none (an elevated editor
// started it, or somebody asked the system to elevate it) gives its work to the desktop's user.
// Its work takes folders, files and a product folder from the user's profile and command line,
// where the user's own programs could put a link that leads its writes and deletes elsewhere; run
// as that user, nothing of it reaches further than the user could alone.
#pragma once

#include <string>

namespace updater {

// True when this process runs with an administrator's full rights while the desktop's user works
// with fewer: the desktop is somebody else's (who typed in this account's credentials), or the
// system gave this sign-in an elevated token and a standard one and the desktop does not run
// elevated as this same user. A sign-in without a standard token (no elevation prompts, or the
// system's own accounts) at its own desktop has nobody beside it with fewer rights.
bool RunsAboveTheDesktop();

// True when the desktop's shell is an elevated process of this process's user, and so starts what
// it is given elevated as that user; false also when the shell cannot be asked.
bool DesktopShellRunsElevatedAsThisUser();

// Starts the program with `parameters` through the desktop's shell, and so with its rights and
// from its process; does not wait. False when the shell could not be asked.
bool StartAsDesktopUser(const std::wstring& program, const std::wstring& parameters);

}  // namespace updater
