// A program that an administrator's rights reached although it asked for none (an elevated program
// started it, or somebody asked the system to elevate it) gives its work to the desktop's user.
// The work takes files, folders and text from the user's profile and command line, where the
// user's own programs could put a link that leads a write elsewhere, or a document that shows a
// folder; run as that user, nothing of it reaches further than the user could alone.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace platform {

// Whether the process runs with an administrator's full rights; nothing when that cannot be read.
// The handle needs PROCESS_QUERY_LIMITED_INFORMATION.
std::optional<bool> IsElevated(HANDLE process);
// True when this process does, as it does when an elevated installer starts it: what it starts then
// runs so too. Also when it cannot tell.
bool RunsElevated();

// What decides whether a process stands above the desktop's user, as read from the system.
struct DesktopFacts {
  // This process runs with an administrator's full rights, or cannot tell.
  bool elevated = true;
  // The user who signed in to this session, whose desktop this is, is this process's user.
  bool own_desktop = false;
  // How the system elevated this sign-in; nothing when it cannot be read.
  std::optional<TOKEN_ELEVATION_TYPE> elevation_type;
  // The desktop's own window belongs to an elevated process of this process's user.
  bool desktop_elevated_as_this_user = false;
};

// True when a process with these facts runs elevated while the desktop's user works with fewer
// rights: the desktop is somebody else's (who typed in this account's credentials), or the system
// gave this sign-in an elevated token and a standard one and the desktop does not run elevated as
// this same user. A sign-in without a standard token (no elevation prompts, or the system's own
// accounts) at its own desktop has nobody beside it with fewer rights. What cannot be read counts
// against the process.
bool IsAboveTheDesktop(const DesktopFacts& facts);

// The facts of this process, and the decision on them.
DesktopFacts ReadDesktopFacts();
bool RunsAboveTheDesktop();

// True when the desktop's shell is an elevated process of this process's user, and so starts what
// it is given elevated as that user; false also when the shell cannot be asked.
bool DesktopShellRunsElevatedAsThisUser();

// Starts the program with `parameters` through the desktop's shell, and so with its rights and
// from its process; does not wait. False when the shell could not be asked.
bool StartAsDesktopUser(const std::wstring& program, const std::wstring& parameters);

// For a program whose work is the desktop user's: when this process RunsAboveTheDesktop(), gives
// `parameters` to that user as a start of this process's own program file and returns true; the
// caller then ends without doing its work. A shell that runs elevated as this user would only start
// the program elevated again, without end, so then nothing is started. False when this process may
// do its work itself.
bool GiveWorkToDesktopUser(const std::wstring& parameters);

}  // namespace platform
