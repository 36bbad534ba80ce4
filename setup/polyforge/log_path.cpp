#include "setup/polyforge/log_path.h"

#include <algorithm>
#include <array>

#include "setup/polyforge/text.h"

namespace polyforge {
namespace {

// The longest name that a file system of the system keeps.
constexpr size_t kLongestName = 255;

// Names that the system takes for a device in every folder, also with an extension after them.
constexpr std::array<std::wstring_view, 7> kDevices = {L"CON",    L"PRN",     L"AUX",   L"NUL",
                                                       L"CONIN$", L"CONOUT$", L"CLOCK$"};
// And these followed by a digit, of which it counts the superscript one, two and three too.
constexpr std::array<std::wstring_view, 2> kNumberedDevices = {L"COM", L"LPT"};

bool IsDeviceName(std::wstring_view name) {
  std::wstring_view base = name.substr(0, name.find(L'.'));
  base = base.substr(0, base.find_last_not_of(L' ') + 1);
  const auto is_digit = [](wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'\u00b9' || c == L'\u00b2' || c == L'\u00b3';
  };
  const auto numbered = [&](std::wstring_view device) {
    return base.size() == device.size() + 1 &&
           EqualsNoCase(base.substr(0, device.size()), device) && is_digit(base.back());
  };
  return std::ranges::any_of(
             kDevices, [&](std::wstring_view device) { return EqualsNoCase(base, device); }) ||
         std::ranges::any_of(kNumberedDevices, numbered);
}

bool IsKeptName(std::wstring_view name) {
  constexpr std::wstring_view kForbidden = L"<>:\"/\\|?*";
  const auto is_forbidden = [&](wchar_t c) {
    return c < 32 || kForbidden.find(c) != kForbidden.npos;
  };
  return !name.empty() && name.size() <= kLongestName && name != L"." && name != L".." &&
         name.back() != L'.' && name.back() != L' ' && std::ranges::none_of(name, is_forbidden) &&
         !IsDeviceName(name);
}

// The length of a drive's root ("C:\") or a server's share ("\\server\share\"); zero for any other
// start.
size_t RootLength(std::wstring_view path) {
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'))) {
    return 3;
  }
  if (!path.starts_with(L"\\\\")) return 0;
  const size_t server_end = path.find(L'\\', 2);
  if (server_end == path.npos) return 0;
  const size_t share_end = path.find(L'\\', server_end + 1);
  if (share_end == path.npos) return 0;
  const std::wstring_view server = path.substr(2, server_end - 2);
  const std::wstring_view share = path.substr(server_end + 1, share_end - server_end - 1);
  // Neither "." nor "?" is a name that a server can have.
  return IsKeptName(server) && IsKeptName(share) ? share_end + 1 : 0;
}

}  // namespace

bool CanHoldLogAt(std::wstring_view full_path) {
  const size_t root = RootLength(full_path);
  if (root == 0 || root == full_path.size()) return false;
  for (std::wstring_view rest = full_path.substr(root);;) {
    const size_t end = rest.find(L'\\');
    if (!IsKeptName(rest.substr(0, end))) return false;
    if (end == rest.npos) return true;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace polyforge
