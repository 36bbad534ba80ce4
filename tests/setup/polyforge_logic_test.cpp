#include <gtest/gtest.h>

#include "setup/polyforge/command_line.h"
#include "setup/polyforge/languages.h"
#include "setup/polyforge/log_path.h"
#include "setup/polyforge/text.h"

namespace polyforge {
namespace {

using enum OptionId;

TEST(Options, AreKeywordsByPrefixWithTrimmedValues) {
  const struct {
    const wchar_t* command_line;
    OptionList options;
  } cases[] = {
      {L"", {}},
      {L"//QUIET  /quietly/", {{kQuiet}, {kQuiet}}},
      {L"quiet", {{kQuiet}}},
      {L"x /q", {{kUnknown}, {kUnknown}}},
      {L"/noshortcut /shortcut", {{kNoShortcut}, {kShortcut}}},
      {L"/extract", {{kExtract, {L""}}}},
      {L"/language de", {{kLang, {L"uage de"}}}},
      {LR"(/log  C:\a b.log /force)", {{kLog, {LR"(C:\a b.log)"}}, {kForce}}},
      {L"/log D:/x", {{kLog, {L"D:"}}, {kUnknown}}},
      {LR"(/log "D:/logs/uninstall.log" /clean)",
       {{kLog, {LR"("D:/logs/uninstall.log")"}}, {kClean}}},
      {LR"(/log "open/repair)", {{kLog, {LR"("open/repair)"}}}},
  };
  for (const auto& [command_line, options] : cases) {
    EXPECT_TRUE(ParseOptions(command_line) == options) << command_line;
  }
  EXPECT_EQ(GetOption(ParseOptions(L"/lang de /lang fr"), kLang).values.at(0), L"de");
}

TEST(Languages, MatchByWholeSubtags) {
  const struct {
    const wchar_t* tag;
    const wchar_t* code;
    bool supported = false;
  } cases[] = {
      {L"ZH-HK", L"zh-hk", true},
      {L"zh-tw", L"zh-tw", true},
      {L"JP", L"ja", true},
      {L"Ja", L"ja", true},
      {L"ja-jp", L"ja"},
      {L"en-us", L"en"},
      {L"de-ch", L"de"},
      {L"de_CH", L"de"},
      {L"pt-br", L"pt"},
      {L"zh-cn", L"zh"},
      {L"zh-tw-x", L"zh-tw"},
      {L"ca-es", L"es"},
      {L"hk-x", L"zh-hk"},
      {L"kok-in", L"en"},
      {L"z-x", L"en"},
      {L"sr-latn-rs", L"en"},
      {L"nb-no", L"en"},
      {L"-", L"en"},
      {L"x", L"en"},
      {L"", L"en"},
  };
  for (const auto& [tag, code, supported] : cases) {
    EXPECT_EQ(std::wstring(MatchLanguage(tag)), code) << tag;
    EXPECT_EQ(IsSupportedLanguage(tag), supported) << tag;
  }
}

TEST(Text, QuotesOnce) {
  for (const wchar_t* path : {L"a", L"\"a", L"a\"", L"\"a\""}) EXPECT_EQ(QuotePath(path), L"\"a\"");
  for (const wchar_t* path : {L"", L"\""}) EXPECT_EQ(QuotePath(path), L"\"\"");
}

TEST(Text, SplitsIntoPiecesThatAreNotEmpty) {
  using Pieces = std::vector<std::wstring>;
  EXPECT_EQ(SplitString(L"--a----b-c--", L"--"), (Pieces{L"a", L"b-c"}));
  EXPECT_EQ(SplitString(L"a", L"\\"), Pieces{});
  EXPECT_EQ(SplitString(L"ab", L""), Pieces{});
}

TEST(LogPath, NamesOnePlainFileOnADriveOrAShare) {
  for (const wchar_t* path :
       {LR"(C:\h.log)", LR"(c:\new logs\setup.log)", LR"(C:\PROGRA~1\VELMO_~1.LOG)",
        LR"(\\server\share\logs\h.log)", LR"(C:\a.b\.h)", LR"(C:\console\com10.log)",
        LR"(C:\nulls.log)", LR"(C:\COM\LPT.log)"}) {
    EXPECT_TRUE(CanHoldLogAt(path)) << path;
  }
  for (const wchar_t* path :
       {// Streams.
        LR"(C:\h.log::$DATA)", LR"(C:\h.log:x)", LR"(C:\h.log:x:$DATA)", LR"(C:\logs:x\h.log)",
        // Devices, in every folder and with any extension.
        LR"(C:\NUL)", LR"(C:\logs\con)", LR"(C:\logs\COM1.log)", LR"(C:\logs\lpt9.txt.log)",
        LR"(C:\logs\nul .log)", L"C:\\logs\\Com\u00b2", LR"(C:\CONOUT$)", LR"(C:\aux\h.log)",
        // The device namespace, and paths that are not full.
        LR"(\\.\NUL)", LR"(\\.\C:\h.log)", LR"(\\?\C:\h.log)", LR"(\\?\UNC\server\share\h.log)",
        LR"(\??\C:\h.log)", LR"(h.log)", LR"(C:h.log)", LR"(\h.log)", LR"(\\server\h.log)",
        // A folder, names that the system would change, and names that no file can have.
        LR"(C:\)", LR"(C:\logs\)", LR"(C:\logs\\h.log)", LR"(C:\h.log.)", LR"(C:\h.log )",
        LR"(C:\logs.\h.log)", LR"(C:\..\h.log)", LR"(C:\a?.log)", LR"(C:\a*.log)", LR"(C:\a|b.log)",
        LR"(C:\a<b.log)", L"C:\\a\tb.log", LR"(C:\a/b.log)"}) {
    EXPECT_FALSE(CanHoldLogAt(path)) << path;
  }
  EXPECT_TRUE(CanHoldLogAt(L"C:\\" + std::wstring(255, L'a')));
  EXPECT_FALSE(CanHoldLogAt(L"C:\\" + std::wstring(256, L'a')));
}

}  // namespace
}  // namespace polyforge
