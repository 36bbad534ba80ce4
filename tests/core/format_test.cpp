#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/wide_string.h"

namespace {

template <class... Arguments>
std::string Formatted(const char* format, Arguments... arguments) {
  CKW_ByteString text;
  text.Format(format, arguments...);
  return text.ToStdString();
}

// For arguments that mean the same to both kinds of string and to the C library.
template <class... Arguments>
void ExpectAsInC(const std::string& format, Arguments... arguments) {
  std::string expected(std::snprintf(nullptr, 0, format.c_str(), arguments...), '\0');
  std::snprintf(expected.data(), expected.size() + 1, format.c_str(), arguments...);
  EXPECT_EQ(Formatted(format.c_str(), arguments...), expected) << format;

  CKW_WideString wide;
  wide.Format(KW_StdWString(format.begin(), format.end()).c_str(), arguments...);
  EXPECT_TRUE(wide == KW_StdWString(expected.begin(), expected.end())) << format;
}

TEST(Format, WritesNumbersAsTheCLibraryDoesAndStaysInStep) {
  for (const char* flags : {"%", "%-", "%+", "% ", "%#", "%0", "%-+#"}) {
    for (const char* field : {"", "9", ".0", ".4", "14.3", "200.150"}) {
      const std::string start = std::string("<") + flags + field;
      for (const char* conversion : {"d", "i", "u", "o", "x", "X"}) {
        const std::string end = conversion + std::string(">%d%%");
        ExpectAsInC(start + end, -12345, 7);
        ExpectAsInC(start + "h" + end, 0x18000, 7);
        ExpectAsInC(start + "l" + end, -5L, 7);
        ExpectAsInC(start + "ll" + end, -0x123456789ALL, 7);
      }
      for (const char* conversion : {"f", "lf", "e", "E", "g", "G"}) {
        for (const double value : {0.0, -1.5, 12345.678, 1e300}) {
          ExpectAsInC(start + conversion + ">%d", value, 7);
        }
      }
    }
  }
  ExpectAsInC("%*.*f|%c", 8, 2, 1.5, 'x');
  ExpectAsInC("%0.131072f", 0.1);
}

TEST(Format, HandlesTextAndItsOwnPrefixes) {
  constexpr char kUnterminated[] = {'a', 'b'};
  EXPECT_EQ(Formatted("%5.2s|%-3c|%.0s|%.2s", "abcdef", 'x', "gone", kUnterminated),
            "   ab|x  ||ab");
  EXPECT_EQ(Formatted("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(Formatted("%I64d %I64X %Lf %Fs", INT64_MIN, 0xABCDEF0123LL, 1.5, "x"),
            "-9223372036854775808 ABCDEF0123 1.500000 x");
  EXPECT_EQ(Formatted("%p", reinterpret_cast<void*>(0xAB)),
            std::string(2 * sizeof(void*) - 2, '0') + "AB");
  EXPECT_EQ(Formatted("abc%"), "abc");
  EXPECT_EQ(Formatted("%y%d", 1), "y1");

  int untouched = -1;
  EXPECT_EQ(Formatted("a%n%d", &untouched, 2), "a2");
  EXPECT_EQ(untouched, -1);

  CKW_WideString text(KW_TEXT("self"));
  text.Format(KW_TEXT("%s, %s"), text.c_str(), text.c_str());
  EXPECT_TRUE(text == KW_TEXT("self, self"));
  text.Format(KW_TEXT("%s"), KW_TEXT(""));
  EXPECT_EQ(text.GetStringData(), nullptr);
}

TEST(Format, ComplainsOfAbsurdFields) {
  EXPECT_EQ(Formatted("a%*d", -3, 1), "Bad width");
  EXPECT_EQ(Formatted("%131073d", 1), "Bad width");
  EXPECT_EQ(Formatted("%4294967301d", 1), "Bad width");
  EXPECT_EQ(Formatted("%.*s", 0x20001, "a"), "Bad precision");
  EXPECT_EQ(Formatted("%.-1f", 1.0), "Bad precision");
  EXPECT_EQ(Formatted("%131072d", 1).size(), 131072u);
}

TEST(NumberText, WritesIntegers) {
  constexpr struct {
    uint32_t flags;
    int32_t value;
    const char* text;
  } kCases[] = {
      {3, -255, "-ff"},
      {2, -1, "ffffffff"},
      {6, 255, "FF"},
      {0, INT32_MIN, "2147483648"},
      {1, INT32_MIN, "-2147483648"},
      {7, 0, "0"},
  };
  for (const auto& [flags, value, text] : kCases) {
    EXPECT_EQ(CKW_ByteString::FormatInteger(value, flags).View(), text);
  }
  EXPECT_EQ(CKW_ByteString::FormatInteger(-12).View(), "-12");
}

TEST(NumberText, WritesFloatsWithSixDigits) {
  const std::pair<float, const char*> kCases[] = {
      {0.0f, "0"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {-2.0f, "-2"},
      {123456.7f, "123457"},
      {1e-7f, "0"},
      {-1e-7f, "0"},
      {0.00105f, "0.00105"},
      {9.999999f, "10"},
      {3.1415927f, "3.14159"},
      {-1e20f, "-2147483647"},
      {NAN, "0"},
  };
  for (const auto& [value, expected] : kCases) {
    char text[kNumberTextCapacity];
    EXPECT_EQ(std::string_view(text, KW_FloatToText(value, text)), expected);
  }
}

TEST(NumberText, ParsesLeadingDigitsOnly) {
  const std::pair<const char*, int32_t> kCases[] = {
      {"-12x", -12}, {"+5", 0}, {" 5", 0}, {"4294967297", 1}, {"-2147483648", INT32_MIN},
      {nullptr, 0},
  };
  for (const auto& [text, value] : kCases) EXPECT_EQ(KW_ParseInt(text), value);
  EXPECT_EQ(KW_ParseWideInt(KW_TEXT("49016\u0131")), 49016);
}

}  // namespace
