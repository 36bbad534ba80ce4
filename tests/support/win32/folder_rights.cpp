/*
 * MakeFolder turns an SDDL string into a security descriptor and creates a folder with it;
 * SystemKeepsRights uses it on a probe folder and looks at the owner that comes back.
 */
#include "tests/support/win32/folder_rights.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace test {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& folder, const wchar_t* rights) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{.nLength = sizeof(attributes), .lpSecurityDescriptor = descriptor};
  const bool made = CreateDirectoryW(folder.c_str(), &attributes);
  LocalFree(descriptor);
  return made;
}

bool SystemKeepsRights() {
  // Probed once per process; later calls return the same answer.
  static const bool kept = [] {
    const fs::path probe = fs::temp_directory_path() / "rights probe";
    // A probe left by an earlier run would make MakeFolder fail, and the answer would be false.
    fs::remove_all(probe);
    if (!MakeFolder(probe, kAdministratorsOnlyRights)) return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool read =
        GetNamedSecurityInfoW(probe.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS;
    // `owner` points into `descriptor`, so it must be looked at before LocalFree.
    const bool administrators = read && IsWellKnownSid(owner, WinBuiltinAdministratorsSid);
    LocalFree(descriptor);
    fs::remove(probe);
    return administrators;
  }();
  return kept;
}

}  // namespace test
