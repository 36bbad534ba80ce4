#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "updater/download_rules.h"
#include "updater/update_query.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

TEST(Versions, CompareNumberByNumber) {
  const std::tuple<const wchar_t*, const wchar_t*, int> cases[] = {
      {L"6.0.3.514", L"6.0.3.0514", 0}, {L"", L"0.0.0.0", 0},    {L"6.1", L"6.1.0.0", 0},
      {L"6.1", L"6.0.9.9999", 1},       {L"6", L"5.9", 1},       {L"6.10", L"6.9", 1},
      {L"1.2.3.4.5", L"1.2.3.4", 0},    {L"2.x.1", L"2.0.0", 1}, {L"99999999999", L"7", 1},
  };
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(CompareVersions(a, b), order) << a;
    EXPECT_EQ(CompareVersions(b, a), -order) << a;
  }
}

TEST(UpdateQuery, CutsTheVersionAtItsSecondDot) {
  for (const auto& [version, part] : {std::pair{L"6.0.3", L"Tesselo&version=6.0&build=3&major"},
                                      {L"6.0", L"Tesselo&version=&build=6.0&major"},
                                      {L"", L"Tesselo&major"}}) {
    EXPECT_NE(BuildUpdateQuery("x", {.editor_version = version}).find(part), std::wstring::npos)
        << version;
  }
}

TEST(UpdateQuery, TheRegionalServiceIsForEightHoursAheadOnly) {
  for (const int bias : {-480, -500, -539}) EXPECT_TRUE(IsRegionalTimeZone(bias)) << bias;
  for (const int bias : {-479, -540, 0, 480}) EXPECT_FALSE(IsRegionalTimeZone(bias)) << bias;
}

TEST(DownloadRules, NothingLeadsFromHttpsToPlainHttp) {
  const std::tuple<const wchar_t*, const wchar_t*, bool> cases[] = {
      {L"https", L"https", true}, {L"http", L"https", true},  {L"", L"https", true},
      {L"", L"http", true},       {L"http", L"http", true},   {L"HTTP", L"http", true},
      {L"https", L"http", false}, {L"https", L"HTTP", false}, {L"https", L"ftp", false},
      {L"", L"file", false},      {L"http", L"", false},
  };
  for (const auto& [from, to, allowed] : cases) {
    EXPECT_EQ(MayLeadTo(from, to), allowed) << from << " to " << to;
  }
}

TEST(DownloadRules, AContentLengthIsReadWholeOrNotAtAll) {
  const std::pair<const wchar_t*, std::optional<uint64_t>> cases[] = {
      {L"0", 0},
      {L" 2147483648 ", 2147483648},
      {L"4294967297", 4294967297},
      {L"18446744073709551615", UINT64_MAX},
      {L"99999999999999999999999", UINT64_MAX},
      {L"", std::nullopt},
      {L"12a", std::nullopt},
      {L"-1", std::nullopt},
      {L"1 2", std::nullopt},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(ParseContentLength(text), length) << text;
}

TEST(DownloadRules, RedirectsResolveAgainstTheirAddress) {
  const std::wstring base = L"https://host:8/a/b/c?x=1#f";
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"http://other/p", L"http://other/p"}, {L"HTTPS://other", L"HTTPS://other"},
      {L"//other/p", L"https://other/p"},     {L"/p?q", L"https://host:8/p?q"},
      {L"d", L"https://host:8/a/b/d"},        {L"?y=2", L"https://host:8/a/b/c?y=2"},
      {L"d#part", L"https://host:8/a/b/d"},   {L"file:///C:/x", L"file:///C:/x"},
  };
  for (const auto& [location, resolved] : cases) {
    EXPECT_EQ(ResolveLocation(base, location), resolved) << location;
  }
  EXPECT_EQ(ResolveLocation(L"https://host", L"d"), L"https://host/d");
  EXPECT_EQ(ResolveLocation(L"https://host?x", L"d"), L"https://host/d");
  EXPECT_EQ(ResolveLocation(base, L""), std::nullopt);
  EXPECT_EQ(ResolveLocation(base, L"#only"), std::nullopt);
}

TEST(Answer, EveryAttributeReachesItsField) {
  const auto modules = ParseModules(R"(<any>text
    <m name="n" version="v" description="&#233;&amp;" size="12B" url="u" level="l" regkey="r"
       result="TRUE" module_type="Updater" parent="p" title="t" plugin="true" isnew="True"
       iscommon="true" update_mode="2x" isInternalService="i" supportGG="s" GGToolbar="gt"
       GGChrome="gc" unknown="?"/>
    <other Name="case matters" result="1" title="first" title="last" size="12"/></any>)");
  ASSERT_TRUE(modules);
  ASSERT_EQ(modules->size(), 2u);
  const MODULEINFO& m = modules->front();
  EXPECT_THAT(
      (std::vector{m.name, m.version, m.description, m.url, m.level, m.regkey, m.parent, m.title,
                   m.is_internal_service, m.support_gg, m.gg_toolbar, m.gg_chrome}),
      ElementsAre(L"n", L"v", L"\u00E9&", L"u", L"l", L"r", L"p", L"t", L"i", L"s", L"gt", L"gc"));
  EXPECT_TRUE(m.result && m.plugin && m.is_new && m.is_common && m.IsApplicationUpdate());
  EXPECT_EQ(m.update_mode, 2);
  EXPECT_EQ(m.SizeInBytes(), 12u);

  const MODULEINFO& other = modules->back();
  EXPECT_EQ(other.name, L"");
  EXPECT_EQ(other.title, L"last");
  EXPECT_FALSE(other.result);
  EXPECT_EQ(other.SizeInBytes(), 0u);
  EXPECT_FALSE(ParseModules("Service unavailable"));
}

TEST(InstalledModules, CountOnlyInAFileThatNamesItself) {
  const std::string module = "<m name='n' version='1'>x<f path='a'/><f path='b'/></m>";
  EXPECT_THAT(ParseInstalledModules("<updater_info>" + module + "</updater_info>"),
              ElementsAre(FieldsAre(L"n", L"1", ElementsAre(L"a", L"b"))));
  EXPECT_THAT(ParseInstalledModules("<foreign>" + module + "</foreign>"), IsEmpty());
}

TEST(SetupList, GivesOneEntryForEveryElement) {
  EXPECT_THAT(ParseSetupList(R"(<r><FILE name="setup" parameter="/a &quot;b&quot;" iscommon="TRUE"/>
      text<file name="a.MSI"/><note name="x"/><file name="..\x"/></r>)",
                             L"C:\\t"),
              ElementsAre(FieldsAre(L"C:\\t\\setup.exe", L"/a \"b\"", true),
                          FieldsAre(L"C:\\t\\a.MSI", L"", false), FieldsAre(L"", L"", false),
                          FieldsAre(L"", L"", false)));
}

TEST(LanguageOffer, IsCutAtTheFirstLineBreakAndComma) {
  EXPECT_THAT(ParseLanguageOffer(L" u\r\n6.0,May 1, 2013\r\n"),
              FieldsAre(L"u", L"6.0", L"May 1, 2013"));
  EXPECT_THAT(ParseLanguageOffer(L"u\r\n6.0"), FieldsAre(L"u", L"6.0", L""));
  EXPECT_THAT(ParseLanguageOffer(L"u,v"), FieldsAre(L"u,v", L"", L""));
}

TEST(LanguageTarget, StaysInTheLanguageFolder) {
  EXPECT_EQ(RelativeLanguageTarget(L"mts_lang_de_de"), L"de_de\\mts_lang_de_de.xml");
  EXPECT_EQ(RelativeLanguageTarget(L"mts_langx"), L"mts_langx.xml");
  for (const wchar_t* type : {L"mts_lang_..", L"mts_lang_a\\b", L"mts_lang/x", L"mts_lang_c:x",
                              L"mts_lang_de_de..x", L"mts_lang_nul"}) {
    EXPECT_EQ(RelativeLanguageTarget(type), L"") << type;
  }
}

}  // namespace
}  // namespace updater
