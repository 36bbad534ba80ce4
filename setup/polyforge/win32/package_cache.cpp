#include "setup/polyforge/win32/package_cache.h"

#include "platform/paths.h"
#include "platform/protected_files.h"

namespace polyforge {
namespace {

constexpr wchar_t kCacheName[] = L"Package Cache";

}  // namespace

std::optional<PackageCache> PackageCache::Prepare(const std::wstring& shared_data,
                                                  const std::wstring& name) {
  std::vector<platform::UniqueHandle> above;
  platform::UniqueHandle data = platform::OpenKeptFolders(shared_data, platform::kOthersMayAdd,
                                                          platform::kFolderAccess, &above);
  if (!data) return std::nullopt;
  above.push_back(std::move(data));

  // The installer engine and the user's own processes read the package; only administrators and
  // the system may change it. Its path names the held folders, which nothing can take the place of.
  const std::wstring cache = platform::JoinPath(shared_data, kCacheName);
  platform::UniqueHandle parent = platform::OpenAdministratorsFolder(
      cache, platform::kOthersReadRights, platform::kOthersMayAdd);
  if (!parent) return std::nullopt;

  // What the folder holds may have been put there by anyone, so it is made anew.
  if (!platform::DeleteTreeIn(parent.get(), name) && !platform::MoveAsideIn(parent.get(), name)) {
    return std::nullopt;
  }
  platform::UniqueHandle folder =
      platform::CreateNewFolder(parent.get(), name, platform::kOthersReadRights);
  // Those who may add to "Package Cache" may also make it a link while it is empty, which it no
  // longer is once the folder is in it.
  if (!folder || platform::IsLink(parent.get())) return std::nullopt;
  return PackageCache(platform::WithTrailingBackslash(platform::JoinPath(cache, name)), name,
                      std::move(above), std::move(parent), std::move(folder));
}

void PackageCache::Remove() {
  folder_handle_.reset();
  platform::DeleteTreeIn(parent_.get(), name_);
}

}  // namespace polyforge
