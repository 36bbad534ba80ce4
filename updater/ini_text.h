// Values of the INI files that other programs write, read from their text as the system's profile
// functions read them.
#pragma once

#include <string>
#include <string_view>

namespace updater {

// The value of `key` in the first section named `section`, or empty. Names are compared without
// regard to case; the blanks around names and values and one pair of quotes around a value are
// dropped; lines end with CR, LF or both. At most `limit` characters are kept.
std::wstring FindIniValue(std::wstring_view text, std::wstring_view section, std::wstring_view key,
                          size_t limit);

}  // namespace updater
