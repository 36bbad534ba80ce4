// Registering the editor's search filter, which takes administrator rights.
#pragma once

#include <string>

namespace viewer {

// Starts an elevated copy of this program to do the registration, and waits for it. Nothing
// happens when the user refuses.
void RunElevatedRegistration();

// Has the system's registration tool register the filter in `folder`, when it carries the
// publisher's signature, and waits for it. Nothing is started for a filter that is missing or
// signed by anybody else, nor while no publisher is configured.
void RegisterFilter(const std::wstring& folder);

}  // namespace viewer
