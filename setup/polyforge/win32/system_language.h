#pragma once

#include <windows.h>

#include <string>

namespace polyforge {

// The RFC 1766 tag ("de-de") that the system's MIME database has for a language, or nothing.
std::wstring GetSystemLanguageTag(LANGID language);

}  // namespace polyforge
