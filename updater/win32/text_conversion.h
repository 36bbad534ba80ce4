// Conversions between the byte and wide strings of requests and reports. Each result ends at the
// first NUL, and the wide ones lose a leading byte-order mark.
#pragma once

#include <string>
#include <string_view>

namespace updater {

std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view bytes);
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view bytes);

}  // namespace updater
