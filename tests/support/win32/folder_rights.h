// Folders with rights of their own, as an installation gives them.
#pragma once

#include <filesystem>

namespace test {

// As the program folder gives them: Administrators own it; SYSTEM and Administrators may do
// anything, users read and run; nothing is inherited.
inline constexpr wchar_t kAdministratorsOnlyRights[] =
    L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// Makes the folder, which must not exist, with those rights (SDDL) from its creation. True when
// it was made.
bool MakeFolder(const std::filesystem::path& folder, const wchar_t* rights);

// Whether the system reads back the rights that a folder was given. Wine reads every folder's owner
// back as the user, so there no folder is one that only administrators can change.
bool SystemKeepsRights();

}  // namespace test
