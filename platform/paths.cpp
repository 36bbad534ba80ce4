#include "platform/paths.h"

#include <shlobj.h>

namespace platform {
namespace {

constexpr DWORD kLongestPath = 32768;

// Calls `query(buffer, capacity)`, which answers with the text's length, or with at least the
// capacity when the text does not fit.
template <class Query>
std::wstring QueryPath(Query query) {
  for (const DWORD capacity : {DWORD{MAX_PATH}, kLongestPath}) {
    std::wstring path(capacity, L'\0');
    const DWORD length = query(path.data(), capacity);
    if (length < capacity) return path.substr(0, length);
  }
  return {};
}

}  // namespace

std::wstring WithTrailingBackslash(std::wstring_view path) {
  std::wstring result(path);
  if (!result.empty() && !result.ends_with(L'\\')) result += L'\\';
  return result;
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  return WithTrailingBackslash(folder).append(name);
}

std::wstring GetParentDirectory(std::wstring_view path) {
  const size_t last = path.rfind(L'\\');
  return std::wstring(path.substr(0, last == path.npos ? 0 : last));
}

std::wstring GetFileName(std::wstring_view path) {
  const size_t last = path.rfind(L'\\');
  return std::wstring(path.substr(last == path.npos ? 0 : last + 1));
}

std::wstring GetAbsolutePath(const std::wstring& path) {
  return QueryPath([&](wchar_t* buffer, DWORD capacity) {
    return GetFullPathNameW(path.c_str(), capacity, buffer, nullptr);
  });
}

std::wstring GetLongForm(const std::wstring& path) {
  const std::wstring full = GetAbsolutePath(path);
  // The longest part that exists, then what follows it as written.
  for (size_t end = full.size(); end > 0;) {
    const std::wstring part = full.substr(0, end);
    const std::wstring long_part = QueryPath([&](wchar_t* buffer, DWORD capacity) {
      return GetLongPathNameW(part.c_str(), buffer, capacity);
    });
    if (!long_part.empty()) return long_part + full.substr(end);
    const size_t separator = end > 1 ? full.rfind(L'\\', end - 2) : full.npos;
    end = separator == full.npos ? 0 : separator + 1;
  }
  return full;
}

std::wstring GetTempFolder() {
  return QueryPath([](wchar_t* buffer, DWORD capacity) { return GetTempPathW(capacity, buffer); });
}

std::wstring GetCurrentFolder() {
  return QueryPath(
      [](wchar_t* buffer, DWORD capacity) { return GetCurrentDirectoryW(capacity, buffer); });
}

std::wstring GetSystemFolder() { return QueryPath(GetSystemDirectoryW); }

std::wstring GetShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

std::wstring GetModulePath(HMODULE module) {
  return QueryPath([&](wchar_t* buffer, DWORD capacity) {
    return GetModuleFileNameW(module, buffer, capacity);
  });
}

}  // namespace platform
