// Registering the editor's search filter, which takes administrator rights.
#pragma once

#include <string>

namespace viewer {

// Starts an elevated copy of this program to do the registration, and waits for it. Nothing
// happens when the user refuses.
void RunElevatedRegistration();

// Starts the system's registration tool on the filter in `folder`, without waiting.
void RegisterFilter(const std::wstring& folder);

}  // namespace viewer
