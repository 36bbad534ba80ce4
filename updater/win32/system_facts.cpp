#include "updater/win32/system_facts.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <vector>

#include "updater/update_query.h"

namespace updater {

bool IsInRegionalTimeZone() {
  TIME_ZONE_INFORMATION zone{};
  return GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID && IsRegionalTimeZone(zone.Bias);
}

std::wstring ReadFileVersion(const std::wstring& path) {
  std::vector<BYTE> resource(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  VS_FIXEDFILEINFO* info = nullptr;
  UINT size = 0;
  if (resource.empty() ||
      !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()) ||
      !VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&info), &size) ||
      size < sizeof(*info)) {
    return {};
  }
  wchar_t version[32];
  std::swprintf(version, std::size(version), L"%d.%d.%d.%04d", HIWORD(info->dwFileVersionMS),
                LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                LOWORD(info->dwFileVersionLS));
  return version;
}

std::wstring ReadIniValue(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[MAX_PATH] = {};
  GetPrivateProfileStringW(section, key, L"", value, MAX_PATH, path.c_str());
  return value;
}

}  // namespace updater
