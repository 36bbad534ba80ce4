#pragma once

#include <windows.h>

#include <functional>

namespace ui {

// Dispatches the thread's messages until `done` says so. A WM_QUIT ends the loop too, and is left
// in the queue for the loops further out.
void PumpMessagesUntil(const std::function<bool()>& done);

// Waits until a thread, process or event is signalled, dispatching the thread's messages meanwhile
// so that its windows stay alive. A WM_QUIT is held back until the wait is over.
void WaitWhilePumping(HANDLE object);

}  // namespace ui
