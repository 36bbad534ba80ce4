#include "setup/polyforge/win32/package_cache.h"

#include "platform/paths.h"
#include "platform/protected_files.h"

namespace polyforge {
namespace {

constexpr wchar_t kCacheName[] = L"Package Cache";

}  // namespace

std::optional<PackageCache> PackageCache::Prepare(const std::wstring& shared_data,
                                                  const std::wstring& name) {
  // The installer engine and the user's own processes read the package; only administrators and
  // the system may change it.
  const std::wstring cache = platform::JoinPath(shared_data, kCacheName);
  platform::UniqueHandle parent =
      platform::OpenAdministratorsFolder(cache, platform::kOthersReadRights);
  if (!parent) return std::nullopt;

  // What the folder holds may have been put there by anyone, so it is made anew.
  if (!platform::DeleteTreeIn(parent.get(), name) && !platform::MoveAsideIn(parent.get(), name)) {
    return std::nullopt;
  }
  platform::UniqueHandle folder =
      platform::CreateNewFolder(parent.get(), name, platform::kOthersReadRights);
  if (!folder) return std::nullopt;
  return PackageCache(platform::WithTrailingBackslash(platform::JoinPath(cache, name)), name,
                      std::move(parent), std::move(folder));
}

void PackageCache::Remove() {
  folder_handle_.reset();
  platform::DeleteTreeIn(parent_.get(), name_);
}

}  // namespace polyforge
