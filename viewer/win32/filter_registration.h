// Registering the editor's search filter, which takes administrator rights. The filter is the one
// of the installation that the product's package records for the machine, and only the viewer
// installed there registers it.
#pragma once

#include <string>

namespace viewer {

// The installation folder that the package records for the machine; empty when none is recorded.
std::wstring InstalledProductFolder();

// Starts an elevated copy of this program to do the registration, and waits for it. Nothing
// happens when the user refuses, nor when this program does not lie in the installation folder.
void RunElevatedRegistration();

// Has the system's registration tool register the installed filter, and waits for it. Nothing is
// started unless this program lies in the installation folder, the filter's folder there is a
// folder (no link) that only administrators and the system can change, as is every folder above
// it but the volume's root, and the filter in it is a plain file that carries the publisher's
// signature and that, by its own rights, only they can change; nor while no publisher is
// configured.
void RegisterFilter();

// The filter's file name for this Windows: the x64 build on 64-bit Windows, whatever this program's
// own.
const wchar_t* FilterFileName();

// Has the system's registration tool register the library at the full path `library`, with the
// machine's environment, and waits for it; starts nothing when the system cannot give that
// environment. The caller has judged the library, and holds it so that nobody can change it
// meanwhile.
void RunRegistrationTool(const std::wstring& library);

}  // namespace viewer
