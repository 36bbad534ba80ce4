// Facts about this machine that requests and reports carry.
#pragma once

#include <string>

namespace updater {

// Whether the machine's time zone is one of IsRegionalTimeZone().
bool IsInRegionalTimeZone();

// "6.0.3.0514" from the file's version resource; empty when there is none.
std::wstring ReadFileVersion(const std::wstring& path);

// Empty when the file or the value is missing.
std::wstring ReadIniValue(const std::wstring& path, const wchar_t* section, const wchar_t* key);

}  // namespace updater
