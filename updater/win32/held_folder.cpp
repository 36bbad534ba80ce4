#include "updater/win32/held_folder.h"

#include <cstddef>
#include <memory>

#include "platform/unique_handle.h"

namespace updater {

std::optional<std::vector<FolderEntry>> ListHeldFolder(HANDLE held) {
  // A handle of its own for each listing, since a handle may keep what it listed first.
  const platform::UniqueHandle folder(ReOpenFile(
      held, FILE_LIST_DIRECTORY | SYNCHRONIZE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_FLAG_BACKUP_SEMANTICS));
  if (!folder) return std::nullopt;
  constexpr DWORD kBufferSize = 64 << 10;
  const auto buffer = std::make_unique<std::max_align_t[]>(kBufferSize / sizeof(std::max_align_t));
  std::vector<FolderEntry> entries;
  for (auto kind = FileIdBothDirectoryRestartInfo;; kind = FileIdBothDirectoryInfo) {
    if (!GetFileInformationByHandleEx(folder.get(), kind, buffer.get(), kBufferSize)) {
      if (GetLastError() == ERROR_NO_MORE_FILES) return entries;
      return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(buffer.get());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
      const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") entries.push_back({name, entry->FileAttributes});
      if (entry->NextEntryOffset == 0) break;
      bytes += entry->NextEntryOffset;
    }
  }
}

}  // namespace updater
