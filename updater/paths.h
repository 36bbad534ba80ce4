// Windows paths as text: their parts, and which names from outside are safe to put into one.
#pragma once

#include <string>
#include <string_view>

namespace updater {

struct PathParts {
  std::wstring drive;      // "C:"
  std::wstring directory;  // up to and including the last separator
  std::wstring name;
  std::wstring extension;  // with its dot
};

PathParts SplitPathParts(std::wstring_view path);

// Drive and directory, with the final separator.
std::wstring GetFolderPart(std::wstring_view path);
// The file name without its extension.
std::wstring GetPathTitle(std::wstring_view path);
std::wstring GetFileExtension(std::wstring_view path);
std::wstring GetFileNamePart(std::wstring_view path);
std::wstring ConcatStrings(std::wstring_view first, std::wstring_view second);

// `folder` and `name` with one separator between them; an empty folder gives `name`.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);
std::wstring_view WithoutFinalBackslash(std::wstring_view folder);

// True when `name` can only mean an ordinary file or folder directly inside its parent: it has no
// separator, drive, stream, wildcard or quote, is not made of dots, and names no device.
bool IsPlainFileName(std::wstring_view name);

// True for plain names joined by separators, which cannot lead out of the folder they start in.
bool IsContainedPath(std::wstring_view path);

}  // namespace updater
