#include "core/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, RoundTripsEastAsianText) {
  constexpr struct {
    uint32_t code_page;
    const KW_WChar* text;
    const char* bytes;
  } kCases[] = {
      {932, KW_TEXT("x日本ｱ"), "x\x93\xFA\x96\x7B\xB1"},
      {936, KW_TEXT("x中文"), "x\xD6\xD0\xCE\xC4"},
      {949, KW_TEXT("x한글"), "x\xC7\xD1\xB1\xDB"},
      {950, KW_TEXT("x中文"), "x\xA4\xA4\xA4\xE5"},
  };
  for (const auto& [code_page, text, expected] : kCases) {
    SCOPED_TRACE(code_page);
    const CKW_CodePageMap* map = KW_GetCodePageMap(code_page);
    ASSERT_NE(map, nullptr);
    CKW_ByteString bytes;
    bytes.ConvertFrom(text, map);
    EXPECT_EQ(bytes.View(), expected);
    CKW_WideString back;
    back.ConvertFrom(bytes, map);
    EXPECT_TRUE(back == text);

    bytes.ConvertFrom(KW_TEXT("aאb"), map);
    EXPECT_EQ(bytes.View(), "a?b");
  }
  EXPECT_EQ(KW_GetCodePageMap(1252), nullptr);
}

TEST(CodePage, UsesTheSystemsOwnByDefault) {
  const KW_StdWString text = KW_StdWString(1000, KW_TEXT('é')) + KW_WChar{} + KW_TEXT("z");
  const CKW_ByteString bytes = CKW_ByteString::FromUnicode(CKW_WideString(text));
  EXPECT_TRUE(CKW_WideString::FromLocal(bytes.c_str(), bytes.GetLength()) == text);
  EXPECT_TRUE(CKW_WideString::FromLocal("", 0).IsEmpty());
}

TEST(CodePage, ConvertsFormatArgumentsOfTheOtherKind) {
  const CKW_ByteString local = CKW_ByteString::FromUnicode(KW_TEXT("é"));
  CKW_WideString wide;
  wide.Format(KW_TEXT("%s|%3S|%hs|%ls|%.2S|%C%hc"), KW_TEXT("a"), local.c_str(), "c", KW_TEXT("d"),
              "efg", 'h', 'i');
  EXPECT_TRUE(wide == KW_TEXT("a|  é|c|d|ef|hi"));

  CKW_ByteString bytes;
  bytes.Format("%s|%-3S|%hS|%ls|%C%lc", "a", KW_TEXT("b"), "c", KW_TEXT("é"), 'e', 'f');
  EXPECT_EQ(bytes.View(), "a|b  |c|" + local.ToStdString() + "|ef");
}

}  // namespace
