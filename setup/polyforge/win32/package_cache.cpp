#include "setup/polyforge/win32/package_cache.h"

#include <sddl.h>

#include "platform/files.h"
#include "platform/paths.h"

namespace polyforge {
namespace {

constexpr wchar_t kCacheName[] = L"Package Cache";

// SYSTEM and Administrators may do anything, everyone else read and run; nothing comes from the
// folder above, and what is made inside inherits these. Owned by Administrators, since an owner can
// always change the rights.
constexpr wchar_t kCacheRights[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;WD)";

using UniqueDescriptor = platform::UniqueLocalMemory<void>;

UniqueDescriptor CacheRights() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ConvertStringSecurityDescriptorToSecurityDescriptorW(kCacheRights, SDDL_REVISION_1, &descriptor,
                                                       nullptr);
  return UniqueDescriptor(descriptor);
}

// Enables a privilege of this process's administrator token for as long as it exists.
class ScopedPrivilege {
 public:
  explicit ScopedPrivilege(const wchar_t* name) {
    TOKEN_PRIVILEGES enabled{.PrivilegeCount = 1};
    enabled.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                          token_.put()) ||
        !LookupPrivilegeValueW(nullptr, name, &enabled.Privileges[0].Luid) ||
        !AdjustTokenPrivileges(token_.get(), FALSE, &enabled, sizeof(previous_), &previous_,
                               &size) ||
        GetLastError() != ERROR_SUCCESS) {
      previous_.PrivilegeCount = 0;
    }
  }
  ScopedPrivilege(const ScopedPrivilege&) = delete;
  ScopedPrivilege& operator=(const ScopedPrivilege&) = delete;
  ~ScopedPrivilege() {
    if (previous_.PrivilegeCount) {
      AdjustTokenPrivileges(token_.get(), FALSE, &previous_, 0, nullptr, nullptr);
    }
  }

 private:
  platform::UniqueHandle token_;
  TOKEN_PRIVILEGES previous_{};
};

bool IsPlainFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The folder itself, never what it links to, and only when it is a plain folder: both what was
// opened and what the name stands for, which stays the same while the folder is held without
// delete sharing. Reading the opened folder's attributes needs a right of its own.
platform::UniqueFile OpenPlainFolder(const std::wstring& path, DWORD access) {
  platform::UniqueFile folder(CreateFileW(
      path.c_str(), access | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!folder || !GetFileInformationByHandle(folder.get(), &opened) ||
      !IsPlainFolder(opened.dwFileAttributes) || !IsPlainFolder(GetFileAttributesW(path.c_str()))) {
    return {};
  }
  return folder;
}

enum class Existing { kCorrected, kRefused };

// A folder with the cache's rights: made with them or, when it may exist already, given them.
platform::UniqueFile OpenCacheFolder(const std::wstring& path, PSECURITY_DESCRIPTOR rights,
                                     Existing existing) {
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), rights, FALSE};
  const bool made = CreateDirectoryW(path.c_str(), &attributes);
  if (!made && (existing == Existing::kRefused || GetLastError() != ERROR_ALREADY_EXISTS)) {
    return {};
  }
  // Rights that an administrator gets whatever the folder's own rights say: these through the
  // restore privilege, reading attributes through the right to list the folder above.
  platform::UniqueFile folder = OpenPlainFolder(path, WRITE_DAC | WRITE_OWNER);
  if (!folder || made) return folder;
  // Only this folder: what lies below it is not ours to change, nor worth a walk through.
  const SECURITY_INFORMATION parts =
      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;
  return SetKernelObjectSecurity(folder.get(), parts, rights) ? std::move(folder)
                                                              : platform::UniqueFile();
}

}  // namespace

std::optional<PackageCache> PackageCache::Prepare(const std::wstring& shared_data,
                                                  const std::wstring& name) {
  const UniqueDescriptor rights = CacheRights();
  if (!rights) return std::nullopt;
  // Lets an administrator take over a folder whose rights shut Administrators out.
  const ScopedPrivilege restore(SE_RESTORE_NAME);

  const std::wstring cache = platform::JoinPath(shared_data, kCacheName);
  platform::UniqueFile parent = OpenCacheFolder(cache, rights.get(), Existing::kCorrected);
  if (!parent) return std::nullopt;

  // What the folder holds may have been put there by anyone, so it is made anew.
  const std::wstring folder = platform::JoinPath(cache, name);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !platform::DeleteDirectoryTree(folder))) {
    return std::nullopt;
  }
  platform::UniqueFile folder_handle = OpenCacheFolder(folder, rights.get(), Existing::kRefused);
  if (!folder_handle) return std::nullopt;
  return PackageCache(platform::WithTrailingBackslash(folder), std::move(parent),
                      std::move(folder_handle));
}

void PackageCache::Remove() {
  folder_handle_.reset();
  platform::DeleteDirectoryTree(folder_);
}

}  // namespace polyforge
