// Wine's desktop shell: the process that owns the desktop window and serves the notification area
// and the shell's automation. Wine starts it for the first program that asks for the desktop, and
// no other for as long as that desktop lives: once it has ended, no icon can be added, and an
// updater takes the desktop that nobody owns for another user's and leaves its work to that user.
#pragma once

#include <string>

namespace test {

// Empty while the shell that the first call found still runs; otherwise what has become of it.
std::string DesktopShellFault();

}  // namespace test
