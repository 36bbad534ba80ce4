// The installer package and its language transforms, which this program carries as resources.
// This program runs as administrator and writes them wherever it is told, so it never writes
// through a link: each folder and file is opened or made relative to the folder that holds it.
#pragma once

#include <windows.h>

#include <string>

namespace polyforge {

// Writes the package and all transforms into a held folder. A file that has a payload's name is
// replaced by a new one, never written to; a link or a folder in the place of a payload's file or
// folder fails the extraction. Files written before a failure stay.
bool ExtractPayloads(HANDLE folder);
// The same for the folder at a path, which is made where it is missing. A link in the place of any
// folder on the way fails it.
bool ExtractPayloads(const std::wstring& folder);

// Writes a resource into the new file `name` of a held folder (anything with the name fails it),
// straight from the mapped image: the package is hundreds of megabytes.
bool WriteResourceToFile(HRSRC resource, HANDLE folder, const std::wstring& name);

}  // namespace polyforge
