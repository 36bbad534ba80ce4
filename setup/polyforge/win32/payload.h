// The installer package and its language transforms, which this program carries as resources.
#pragma once

#include <windows.h>

#include <string>

namespace polyforge {

// Writes the package and all transforms below a folder, which is created if need be. Files written
// before a failure stay.
bool ExtractPayloads(const std::wstring& folder);

// Writes straight from the mapped image: the package is hundreds of megabytes. A file that has the
// name already is replaced by a new one.
bool WriteResourceToFile(HRSRC resource, const std::wstring& path);

}  // namespace polyforge
