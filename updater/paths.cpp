#include "updater/paths.h"

#include <algorithm>

#include "updater/text.h"

namespace updater {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";
constexpr std::wstring_view kReservedCharacters = L"\\/:?*\"<>|";
constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
constexpr std::wstring_view kNumberedDevices[] = {L"COM", L"LPT"};
constexpr std::wstring_view kDeviceDigits = L"0123456789\u00B9\u00B2\u00B3";

// Windows finds a device behind its name whatever blanks and extension follow it.
bool NamesDevice(std::wstring_view name) {
  const std::wstring_view stem = Trim(SplitAtFirst(name, L".").before, L" ");
  const auto is_device = [&](std::wstring_view device) { return EqualsIgnoreCase(stem, device); };
  const auto is_numbered = [&](std::wstring_view device) {
    return stem.size() == device.size() + 1 && kDeviceDigits.find(stem.back()) != stem.npos &&
           EqualsIgnoreCase(stem.substr(0, device.size()), device);
  };
  return std::ranges::any_of(kDevices, is_device) ||
         std::ranges::any_of(kNumberedDevices, is_numbered);
}

}  // namespace

PathParts SplitPathParts(std::wstring_view path) {
  const auto take = [&path](size_t count) {
    std::wstring part(path.substr(0, count));
    path.remove_prefix(part.size());
    return part;
  };
  PathParts parts;
  if (path.size() >= 2 && path[1] == L':') parts.drive = take(2);
  if (const size_t last = path.find_last_of(kSeparators); last != path.npos) {
    parts.directory = take(last + 1);
  }
  parts.name = take(path.rfind(L'.'));
  parts.extension = path;
  return parts;
}

std::wstring GetFolderPart(std::wstring_view path) {
  const PathParts parts = SplitPathParts(path);
  return ConcatStrings(parts.drive, parts.directory);
}

std::wstring GetPathTitle(std::wstring_view path) { return SplitPathParts(path).name; }

std::wstring GetFileExtension(std::wstring_view path) { return SplitPathParts(path).extension; }

std::wstring GetFileNamePart(std::wstring_view path) {
  const PathParts parts = SplitPathParts(path);
  return ConcatStrings(parts.name, parts.extension);
}

std::wstring ConcatStrings(std::wstring_view first, std::wstring_view second) {
  return std::wstring(first).append(second);
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  if (!path.empty() && !path.ends_with(L'\\') && !path.ends_with(L'/')) path += L'\\';
  return path.append(name);
}

std::wstring_view WithoutFinalBackslash(std::wstring_view folder) {
  if (folder.ends_with(L'\\')) folder.remove_suffix(1);
  return folder;
}

bool IsPlainFileName(std::wstring_view name) {
  const auto is_reserved = [](wchar_t c) {
    return c < L' ' || kReservedCharacters.find(c) != std::wstring_view::npos;
  };
  // Windows drops final dots and blanks, so ".. " is as bad as "..".
  return name.find_first_not_of(L". ") != name.npos && std::ranges::none_of(name, is_reserved) &&
         !NamesDevice(name);
}

bool IsContainedPath(std::wstring_view path) {
  for (size_t end; (end = path.find_first_of(kSeparators)) != path.npos;) {
    const std::wstring_view folder = path.substr(0, end);
    if (folder != L"." && !IsPlainFileName(folder)) return false;
    path.remove_prefix(end + 1);
  }
  return IsPlainFileName(path);
}

}  // namespace updater
