#pragma once

#include <cstdarg>

#include "core/wide_string.h"

// The formatter behind Format and FormatV of the strings. Empty when memory runs out.
CKW_ByteString KW_FormatV(const char* format, va_list arguments);
CKW_WideString KW_FormatV(const KW_WChar* format, va_list arguments);
