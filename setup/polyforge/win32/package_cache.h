// The folder that the installer engine runs the package from, below the common application-data
// folder. Any user may make folders there, and the engine later repairs the product from the
// cache as SYSTEM, so the cache admits nothing that a standard user made, can change or can
// redirect: "Package Cache" is taken only when it is owned and changed by administrators alone,
// and the product's folder in it is always made new, with its rights given at creation.
#pragma once

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace polyforge {

class PackageCache {
 public:
  // Makes the folder `name` in "Package Cache" below `shared_data`, new and empty. A "Package
  // Cache" that others made or may change, or anything else in its place, is moved aside (never
  // corrected, followed or emptied) and made anew. An earlier folder `name` is deleted through
  // handles, or moved aside when it cannot be deleted whole. Nothing when that fails.
  static std::optional<PackageCache> Prepare(const std::wstring& shared_data,
                                             const std::wstring& name);

  // With a trailing backslash.
  const std::wstring& folder() const { return folder_; }
  // The folder, held open.
  HANDLE handle() const { return folder_handle_.get(); }

  // Removes the folder with everything in it.
  void Remove();

 private:
  PackageCache(std::wstring folder, std::wstring name, platform::UniqueHandle parent,
               platform::UniqueHandle folder_handle)
      : folder_(std::move(folder)),
        name_(std::move(name)),
        parent_(std::move(parent)),
        folder_handle_(std::move(folder_handle)) {}

  std::wstring folder_;
  std::wstring name_;
  // Held open without delete sharing, so that neither folder can be renamed or replaced.
  platform::UniqueHandle parent_;
  platform::UniqueHandle folder_handle_;
};

}  // namespace polyforge
