#pragma once

#include <span>
#include <string>

namespace zerbina {

enum class EditorCommand { kConvert, kCombine, kJustStart };

// Writes the paths into a list file and starts the editor on it, without waiting. The file is then
// the editor's; after a failure none is left.
bool LaunchEditor(EditorCommand command, std::span<const std::wstring> paths);

}  // namespace zerbina
