// What a folder that is held open holds, read through its handle, so that no link on the way to it
// can lead the listing elsewhere.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace updater {

struct FolderEntry {
  std::wstring name;
  DWORD attributes = 0;

  bool IsLinkOrFolder() const {
    return (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0;
  }
};

// Every entry but "." and ".." as they are now; nothing unless the whole folder could be listed.
// The handle needs FILE_LIST_DIRECTORY.
std::optional<std::vector<FolderEntry>> ListHeldFolder(HANDLE folder);

}  // namespace updater
