// The folder that the installer engine runs the package from, below the common application-data
// folder. Any user may make folders there, so the cache admits none that a standard user made or
// can change: each of its folders gets rights of its own, and one that is a link is refused.
#pragma once

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace polyforge {

class PackageCache {
 public:
  // Makes the folder `name` in "Package Cache" below `shared_data`, new and empty. Nothing when a
  // folder on the way is a link or no folder, when its rights cannot be set, or when an earlier
  // cache cannot be removed whole.
  static std::optional<PackageCache> Prepare(const std::wstring& shared_data,
                                             const std::wstring& name);

  // With a trailing backslash.
  const std::wstring& folder() const { return folder_; }

  // Removes the folder with everything in it.
  void Remove();

 private:
  PackageCache(std::wstring folder, platform::UniqueFile parent, platform::UniqueFile folder_handle)
      : folder_(std::move(folder)),
        parent_(std::move(parent)),
        folder_handle_(std::move(folder_handle)) {}

  std::wstring folder_;
  // Held open without delete sharing, so that neither folder can be renamed or replaced.
  platform::UniqueFile parent_;
  platform::UniqueFile folder_handle_;
};

}  // namespace polyforge
