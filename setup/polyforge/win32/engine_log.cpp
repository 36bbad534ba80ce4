#include "setup/polyforge/win32/engine_log.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/protected_files.h"
#include "setup/polyforge/log_path.h"

namespace polyforge {
namespace {

// Owned by Administrators; SYSTEM and Administrators may do anything, users may read it; nothing
// inherited from the folder, which may be the user's own.
constexpr wchar_t kLogRights[] = L"O:BAD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FR;;;BU)";
// Someone who keeps putting a file at the name gets no log made, after a few rounds.
constexpr int kRounds = 3;

}  // namespace

std::optional<EngineLog> EngineLog::Make(const std::wstring& path) {
  // A quote would end the engine's argument, and what follows it would become properties.
  if (path.find(L'"') != path.npos) return std::nullopt;
  // The engine resolves the path as the system does, and so does this.
  const std::wstring full = platform::GetAbsolutePath(path);
  if (!CanHoldLogAt(full)) return std::nullopt;
  const size_t last = full.rfind(L'\\');
  const std::wstring name = full.substr(last + 1);

  EngineLog log;
  platform::UniqueHandle folder = platform::OpenOrCreateFolders(
      full.substr(0, last + 1), nullptr, platform::kFolderAccess, &log.folders_);
  if (!folder) return std::nullopt;
  const HANDLE held = folder.get();
  log.folders_.push_back(std::move(folder));

  for (int round = 0; round < kRounds; ++round) {
    // A folder or a link at the name is left as it is, and no log is made.
    if (!platform::DeleteFileIn(held, name)) return std::nullopt;
    // Held with a right to write, so that its sharing counts: it can still be read and written by
    // the engine's processes, which write the log side by side, but not deleted or renamed.
    log.file_ = platform::CreateNewFile(held, name, kLogRights, FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE);
    // Whoever may write a folder's attributes may make it a link while it is empty, as the log's
    // folder and any folder made for it were until now. Now that each holds something, none can
    // become one any more.
    if (log.file_) {
      const auto is_link = [](const platform::UniqueHandle& above) {
        return platform::IsLink(above.get());
      };
      return std::ranges::none_of(log.folders_, is_link) ? std::optional(std::move(log))
                                                         : std::nullopt;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace polyforge
