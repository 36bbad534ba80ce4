// An installer cannot replace a running program, so the updater works from a copy of itself.
#pragma once

#include <string>

namespace updater {

// Copies the updater, its language files and the partner's files to a folder of their own in the
// temporary folder and starts the copy for an update check. Shows a warning instead when the editor
// is not beside the updater.
void RestartFromTemporaryCopy();

// Where the temporary copy lies, with a final backslash. Libraries that others left in the
// temporary folder itself are not beside it there.
std::wstring TemporaryCopyFolder();

// Makes `destination` a copy of `source`, without its hidden and system entries.
void CopyFolderTree(const std::wstring& source, const std::wstring& destination);

// True when the folder is gone. A junction is removed, never followed.
bool DeleteFolderTree(const std::wstring& folder);

}  // namespace updater
