#include "updater/text.h"

#include <gtest/gtest.h>

#include "updater/paths.h"
#include "updater/url.h"

namespace updater {
namespace {

TEST(FormatText, TakesNothingButStringsThatItHasArgumentsFor) {
  const std::wstring_view arguments[] = {L"%s", L"b"};
  EXPECT_EQ(FormatText(L"%s and %s: 100%%", arguments), L"%s and b: 100%");
  EXPECT_EQ(FormatText(L"only %s", arguments), L"only %s");
  for (const wchar_t* format : {L"%n", L"%d", L"%s%s%s", L"%999999s", L"ends in %"}) {
    EXPECT_EQ(FormatText(format, arguments), std::nullopt) << format;
  }
}

TEST(Paths, SplitIntoFolderTitleAndExtension) {
  const std::wstring_view cases[][4] = {
      {L"C:\\Program Files\\App\\file.exe", L"C:\\Program Files\\App\\", L"file", L".exe"},
      {L"archive.tar.gz", L"", L"archive.tar", L".gz"},
      {L"C:\\a.b\\", L"C:\\a.b\\", L"", L""},
      {L"a.b/c", L"a.b/", L"c", L""},
      {L"C:name", L"C:", L"name", L""},
  };
  for (const auto& [path, folder, title, extension] : cases) {
    EXPECT_EQ(GetFolderPart(path), folder);
    EXPECT_EQ(GetPathTitle(path), title);
    EXPECT_EQ(GetFileExtension(path), extension);
    EXPECT_EQ(GetFileNamePart(path), path.substr(folder.size()));
  }
}

TEST(Paths, NamesFromOutsideStayInTheirFolder) {
  for (const wchar_t* name : {L"a.vzip", L"Eastern Asian.exe", L"..a", L"console", L"com10.txt"}) {
    EXPECT_TRUE(IsPlainFileName(name)) << name;
  }
  for (const wchar_t* path : {L"sub\\a.exe", L"./sub/a.exe"}) {
    EXPECT_TRUE(IsContainedPath(path)) << path;
    EXPECT_FALSE(IsPlainFileName(path)) << path;
  }
  for (const wchar_t* path :
       {L"", L".", L"..", L".. ", L"..\\a", L"a/../../b", L".. \\a", L"\\a", L"\\\\host\\a", L"C:a",
        L"a:stream", L"a?b=1", L"a\"b", L"a\nb", L"NUL", L"nul .txt", L"sub\\Com1", L"CONOUT$"}) {
    EXPECT_FALSE(IsContainedPath(path)) << path;
  }
  EXPECT_FALSE(IsPlainFileName(std::wstring_view(L"..\0a", 4)));
}

TEST(Url, SplitsIntoSchemeHostPortAndPath) {
  EXPECT_EQ(SplitUrl(L"host/a?b=c://d"), (HttpUrlParts{L"http", L"host", 80, L"/a?b=c://d"}));
  EXPECT_EQ(SplitUrl(L"HTTPS://host"), (HttpUrlParts{L"https", L"host", 443, L""}));
  EXPECT_EQ(SplitUrl(L"http://host:81/a?b"), (HttpUrlParts{L"http", L"host", 81, L"/a?b"}));
  EXPECT_EQ(SplitUrl(L"host:81"), (HttpUrlParts{L"http", L"host", 81, L""}));
  for (const std::wstring& url :
       {std::wstring(L"ftp://host/a"), std::wstring(L"/a"), std::wstring(L"host:65616"),
        L"host/" + std::wstring(1023, L'a')}) {
    EXPECT_FALSE(SplitUrl(url)) << url;
  }
}

TEST(Url, TheTwoEscapingsDifferInCaseAndPunctuation) {
  const std::string bytes = "aZ09 +~-_./\xC3\xA9";
  EXPECT_EQ(PercentEncode(bytes), "aZ09%20%2B~-_.%2F%C3%A9");
  EXPECT_EQ(CKW_URLEncode::UrlEncodeBytes(bytes), "aZ09%20%2b%7e%2d%5f%2e%2f%c3%a9");
}

}  // namespace
}  // namespace updater
