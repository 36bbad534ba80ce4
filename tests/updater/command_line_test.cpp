#include <gtest/gtest.h>

#include <vector>

#include "updater/command_info.h"
#include "updater/first_run_switches.h"

namespace updater {
namespace {

// What a command line leaves in the record, or "refused".
std::wstring Describe(std::wstring_view text) {
  CUpdaterCommandInfo info;
  if (!info.ParseText(text)) return L"refused";
  std::wstring description;
  const auto add = [&](const wchar_t* name, const std::wstring& value) {
    if (!value.empty()) description += name + (L'=' + value) + L';';
  };
  for (const auto& [name, flag] : {std::pair{L"updater;", info.updater()},
                                   {L"install;", info.install()},
                                   {L"run;", info.run()},
                                   {L"service;", info.internal_service()},
                                   {L"pellwin;", info.pellwin()}}) {
    if (flag) description += name;
  }
  add(L"type", info.GetType());
  add(L"hwnd", info.hwnd() ? std::to_wstring(info.hwnd()) : L"");
  add(L"path", info.GetScrivoPath());
  add(L"regpath", info.GetRegPath());
  add(L"version", info.GetVersion());
  return description;
}

TEST(CommandInfo, ReadsSwitchesAndTheirValues) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"-updater -type \"Update List\" -hwnd 1234", L"updater;type=Update List;hwnd=1234;"},
      {L"/updater\t/type x  /bInternalService /bPellwin", L"updater;service;pellwin;type=x;"},
      {L"-run -scrivopath \"C:\\A B\\\"", L"run;path=C:\\A B\\;"},
      {L"-updater -install", L"updater;"},
      {L"-install -updater", L"updater;"},
      {L"-install", L"install;"},
      {L"-regpath ab\"c d\"", L"regpath=c d;"},
      {L"-regpath \"open end", L"regpath=open end;"},
      {L"-hwnd -run -7x", L"run;hwnd=-7;"},
      {L"-hwnd -foo", L""},
      {L"-version -scrivopath -hwnd 1 2 3", L"hwnd=1;path=2;version=3;"},
      {L"-version -type", L"version=-type;"},
      {L"-version \"\" -regpath R", L"regpath=R;"},
      {L"\"\"   ", L""},
      {L"-version \"\" 6.0", L"refused"},
      {L"-Updater", L"refused"},
      {L"-type x -updater", L"refused"},
      {L"-version -", L"refused"},
      {L"-run stray", L"refused"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Describe(text), expected) << text;
}

std::optional<FirstRunSwitches> Parse(const std::vector<std::wstring>& arguments) {
  return ParseFirstRunSwitches(arguments);
}

TEST(FirstRunSwitches, CountOnlyWhenSpelledExactly) {
  EXPECT_FALSE(Parse({L"-version", L"6.0", L"/ProductId", L"3"}));
  EXPECT_TRUE(Parse({L"/notinstallyoudao"}));
}

TEST(FirstRunSwitches, TakeTheNextArgumentWhateverItIs) {
  const auto switches = Parse({L"stray", L"/noweb", L"/appname", L"/uninstall", L"/version",
                               L"5.4.12", L"/youdaocmdline", L"/S &quotX&quot", L"/installv9"});
  ASSERT_TRUE(switches);
  EXPECT_TRUE(switches->no_web);
  EXPECT_EQ(switches->application_name, L"/uninstall");
  EXPECT_TRUE(switches->uninstall);
  EXPECT_EQ(switches->version, L"5.4.0012");
  EXPECT_EQ(switches->youdao_parameters, L"/S \"X\"");
  EXPECT_EQ(switches->v9_status, L"");
  EXPECT_FALSE(Parse({L"/uninstall", L"yes"})->uninstall);
}

TEST(FirstRunSwitches, PartnerParametersForAnAdministratorNameNoPlace) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"", true},
      {L"/S", true},
      {L"/S \"X\" -from=tesselo_5.4 /lang=en_us\t/channel={1A-2B}", true},
      {L"\"/quiet\"", true},
      {L"/D=C:\\Users\\S\\Partner", false},
      {L"/log \"..\\..\\x.log\"", false},
      {L"/D=//server/share", false},
      {L"/dir=a/b", false},
      {L"/D=\"/\"server\"/\"share", false},
      {L"/log=%TEMP%", false},
      {L"/log=x.log::$DATA", false},
      {L"/log=file:x", false},
  };
  for (const auto& [parameters, plain] : cases) {
    EXPECT_EQ(NamesNoPlace(parameters), plain) << parameters;
  }
}

}  // namespace
}  // namespace updater
