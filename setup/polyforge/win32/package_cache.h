// The folder that the installer engine runs the package from, below the common application-data
// folder. Any user may make folders there, and the engine later repairs the product from the
// cache as SYSTEM, so the cache admits nothing that a standard user made, can change or can
// redirect. Every folder from the volume's root down to the common application-data folder must be
// one that only administrators change (users may add to it, as they may there), and all are held
// while the cache is used, so that none can be renamed or replaced. "Package Cache" is shared with
// other products: it is taken when it is owned by administrators and others may at most add to it,
// as the rights inherited from the common application-data folder let them, and the product's
// folder in it is always made new, with its rights given at creation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace polyforge {

class PackageCache {
 public:
  // Makes the folder `name` in "Package Cache" below the full path `shared_data`, new and empty. A
  // "Package Cache" that others made, or in which they may change or delete what is there, or
  // anything else in its place, is moved aside (never corrected, followed or emptied) and made
  // anew. An earlier folder `name` is deleted through handles, or moved aside when it cannot be
  // deleted whole. Nothing when that fails.
  static std::optional<PackageCache> Prepare(const std::wstring& shared_data,
                                             const std::wstring& name);

  // With a trailing backslash.
  const std::wstring& folder() const { return folder_; }
  // The folder, held open.
  HANDLE handle() const { return folder_handle_.get(); }

  // Removes the folder with everything in it.
  void Remove();

 private:
  PackageCache(std::wstring folder, std::wstring name, std::vector<platform::UniqueHandle> above,
               platform::UniqueHandle parent, platform::UniqueHandle folder_handle)
      : folder_(std::move(folder)),
        name_(std::move(name)),
        above_(std::move(above)),
        parent_(std::move(parent)),
        folder_handle_(std::move(folder_handle)) {}

  std::wstring folder_;
  std::wstring name_;
  // From the volume's root down to the common application-data folder.
  std::vector<platform::UniqueHandle> above_;
  // Held open without delete sharing, so that neither folder can be renamed or replaced.
  platform::UniqueHandle parent_;
  platform::UniqueHandle folder_handle_;
};

}  // namespace polyforge
