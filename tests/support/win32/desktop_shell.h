// Wine's desktop shell: the process that owns the desktop window and serves the notification area
// and the shell's automation. Wine starts it for the first program that asks for the desktop, and
// no other for as long as that desktop lives: once it has ended, no icon can be added, and an
// updater takes the desktop that nobody owns for another user's and leaves its work to that user.
//
// Wine's server closes a desktop a second after only its shell seems left on it, and counts wrong
// while one of the shell's own threads ends (as its threads that served the shell's automation do
// some seconds after): a single thread of all other programs then looks like none. So every test
// program that links this keeps a second, idle thread from its start to its end.
#pragma once

#include <string>

namespace test {

// Empty while the shell that the first call found still runs; otherwise what has become of it.
std::string DesktopShellFault();

}  // namespace test
