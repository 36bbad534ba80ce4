// What a file of an update package is, as the elevated step judges it.
#pragma once

#include <cstddef>
#include <string_view>

namespace updater {

enum class PackageFileKind {
  kData,
  // A program, a library, an installer package or another compound file named as one.
  kCode,
  // A patch, a transform or a cabinet, or a compound file not named as an installer package: what
  // changes or feeds an installer package.
  kPart,
};

// How many of a file's first bytes tell its kind.
inline constexpr size_t kKindMarkSize = 8;

// By the file's name and its first bytes (all of them when it is shorter than kKindMarkSize).
// Programs, libraries, cabinets and compound files are loaded under any name, so they also go by
// their first bytes; patches, transforms and packages go by their names too, since the installer
// engine takes them under these.
PackageFileKind KindOfPackageFile(std::wstring_view name, std::string_view start);

}  // namespace updater
