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

bool GiveRights(const fs::path& folder, const wchar_t* rights) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  ACL* list = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  const bool given = GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) &&
                     present && GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                     SetNamedSecurityInfoW(
                         const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT,
                         DACL_SECURITY_INFORMATION |
                             (control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION
                                                          : UNPROTECTED_DACL_SECURITY_INFORMATION),
                         nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return given;
}

bool SystemKeepsRights() {
  static const bool kept = [] {
    const fs::path probe = fs::temp_directory_path() / "rights probe";
    fs::remove_all(probe);
    if (!MakeFolder(probe, kAdministratorsOnlyRights)) return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool read =
        GetNamedSecurityInfoW(probe.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS;
    const bool administrators = read && IsWellKnownSid(owner, WinBuiltinAdministratorsSid);
    LocalFree(descriptor);
    fs::remove(probe);
    return administrators;
  }();
  return kept;
}

}  // namespace test
