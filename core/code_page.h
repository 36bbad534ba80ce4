#pragma once

#include <cstdint>

#include "core/wide_string.h"

// Converts between UTF-16 and one code page. The system decides what becomes of characters that
// have no counterpart.
struct CKW_CodePageMap {
  CKW_WideString (*ByteToWide)(const CKW_CodePageMap* map, const CKW_ByteString& bytes);
  CKW_ByteString (*WideToByte)(const CKW_CodePageMap* map, const CKW_WideString& text);
  // Null for the system's ANSI code page.
  uint32_t (*GetCodePage)();
};

// The system's ANSI code page; UTF-8 where there is no such thing.
inline constexpr uint32_t kAnsiCodePage = 0;

uint32_t KW_CodePage932();
uint32_t KW_CodePage936();
uint32_t KW_CodePage949();
uint32_t KW_CodePage950();

// The map for kAnsiCodePage, 932, 936, 949 or 950; null for any other number.
const CKW_CodePageMap* KW_GetCodePageMap(uint32_t code_page);

// The platform's converters. They return the length of the whole result, 0 on failure; with a null
// output they only measure, otherwise `capacity` must be at least that length.
int32_t KWCRT_BytesToWide(uint32_t code_page, CKW_ByteStringView bytes, KW_WChar* output,
                          int32_t capacity);
int32_t KWCRT_WideToBytes(uint32_t code_page, CKW_WideStringView text, char* output,
                          int32_t capacity);
