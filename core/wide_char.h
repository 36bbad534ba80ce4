#pragma once

#include <string>
#include <string_view>

// One UTF-16 code unit. On Windows it is wchar_t, so wide text goes to Win32 calls and std::wstring
// as it is. Portable code writes its wide literals as KW_TEXT("text") and KW_TEXT('c').
#ifdef _WIN32
using KW_WChar = wchar_t;
#define KW_TEXT(literal) L##literal
#else
using KW_WChar = char16_t;
#define KW_TEXT(literal) u##literal
#endif

static_assert(sizeof(KW_WChar) == 2);

// std::wstring and std::wstring_view on Windows, their char16_t twins elsewhere.
using KW_StdWString = std::basic_string<KW_WChar>;
using KW_StdWStringView = std::basic_string_view<KW_WChar>;
