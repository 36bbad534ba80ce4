/*
 * Hands code page conversions to Win32 with explicit lengths, so no terminator is added; a
 * capacity of 0 asks for the needed size, and empty input gives 0.
 */
#include "core/code_page.h"

#include <windows.h>

static_assert(kAnsiCodePage == CP_ACP);

int32_t KWCRT_BytesToWide(uint32_t code_page, CKW_ByteStringView bytes, KW_WChar* output,
                          int32_t capacity) {
  return MultiByteToWideChar(code_page, 0, bytes.data(), bytes.GetLength(), output, capacity);
}

int32_t KWCRT_WideToBytes(uint32_t code_page, CKW_WideStringView text, char* output,
                          int32_t capacity) {
  return WideCharToMultiByte(code_page, 0, text.data(), text.GetLength(), output, capacity, nullptr,
                             nullptr);
}
