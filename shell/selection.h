// The files that the user has selected in the file manager.
#pragma once

#include <objidl.h>

#include <string>
#include <string_view>
#include <vector>

namespace zerbina {

// The paths of the object's CF_HDROP data; none when it has no such data or that is damaged.
std::vector<std::wstring> GetDroppedFiles(IDataObject& data);

// Whether the editor can convert files with this path's extension.
bool IsSupportedFile(std::wstring_view path);

}  // namespace zerbina
