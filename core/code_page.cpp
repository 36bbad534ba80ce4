#include "core/code_page.h"

namespace {

uint32_t CodePageOf(const CKW_CodePageMap& map) {
  return map.GetCodePage ? map.GetCodePage() : kAnsiCodePage;
}

// Measures first, so that the result's block is exactly as large as it needs to be.
template <class Result>
Result Convert(auto converter, const CKW_CodePageMap& map, const auto& input) {
  Result result;
  const int32_t length = converter(CodePageOf(map), input, nullptr, 0);
  if (auto* buffer = result.GetBuffer(length)) {
    result.ReleaseBuffer(converter(CodePageOf(map), input, buffer, length));
  }
  return result;
}

CKW_WideString ByteToWide(const CKW_CodePageMap* map, const CKW_ByteString& bytes) {
  return Convert<CKW_WideString>(KWCRT_BytesToWide, *map, bytes);
}

CKW_ByteString WideToByte(const CKW_CodePageMap* map, const CKW_WideString& text) {
  return Convert<CKW_ByteString>(KWCRT_WideToBytes, *map, text);
}

constexpr CKW_CodePageMap kMaps[] = {
    {ByteToWide, WideToByte, nullptr},        {ByteToWide, WideToByte, KW_CodePage932},
    {ByteToWide, WideToByte, KW_CodePage936}, {ByteToWide, WideToByte, KW_CodePage949},
    {ByteToWide, WideToByte, KW_CodePage950},
};

}  // namespace

uint32_t KW_CodePage932() { return 932; }
uint32_t KW_CodePage936() { return 936; }
uint32_t KW_CodePage949() { return 949; }
uint32_t KW_CodePage950() { return 950; }

const CKW_CodePageMap* KW_GetCodePageMap(uint32_t code_page) {
  for (const CKW_CodePageMap& map : kMaps) {
    if (CodePageOf(map) == code_page) return &map;
  }
  return nullptr;
}
