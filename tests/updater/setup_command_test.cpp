#include "updater/setup_command.h"

#include <gtest/gtest.h>

namespace updater {
namespace {

const SetupEnvironment kMachine{L"C:\\V\\Editor\\", L"/Search", L" Transforms=de.mst"};
const std::wstring kApplication = L" /Appid=\"Velmo TesseloPDF\" /Dir=\"C:\\V\\Editor\\\"";
const std::wstring kSilent = L" /Lang=en /verysilent TYPE=updater";

TEST(SetupParameters, TakeTheFormThatModuleAndEntryAskFor) {
  const MODULEINFO plain{.name = L"Speller"};
  const MODULEINFO common{.name = L"OCR", .is_common = true};
  const MODULEINFO viewer{
      .name = L"scrivo updater EXE", .support_gg = L"true", .chrome_accepted = true};
  const InstallOptions offers{.search_offer = true, .home_page_offer = true};
  const struct {
    MODULEINFO module;
    _SetupInfo entry;
    InstallOptions options;
    std::wstring parameters;
  } cases[] = {
      {plain, {L"a.exe", L"/P", true}, offers, kApplication + kSilent},
      {common, {L"a.exe", L"/P \"q\""}, {}, L" /Dir=\"C:\\V\\OCR\" /P \"q\""},
      {{.name = L"A Tesselo\"", .is_common = true},
       {L"a.exe", L"/P"},
       {},
       L" /Dir=\"C:\\V\\Velmo TesseloPDF\" /P"},
      {common, {L"a.exe", L"PATCH"}, {}, kApplication + kSilent},
      {common, {L"a.exe", L"Updater"}, {}, kApplication + kSilent + L" /Search"},
      {common, {L"a.exe", L"/P"}, {.local_package = true}, kApplication + kSilent},
      {plain, {L"a.exe", L"/P", true}, {.local_package = true}, L" /Dir=\"C:\\V\\Editor\" /P"},
      {viewer,
       {L"a.exe"},
       offers,
       kApplication + L" /IsInstallSearchBar /IsDefaultSearch /IsHomePage /GoogleChrome" + kSilent},
      {{.name = viewer.name, .toolbar_accepted = true}, {L"a.exe"}, {}, kApplication + kSilent},
      {plain,
       {L"C:\\t\\a.MSI", L"updater"},
       {},
       L"/i \"C:\\t\\a.MSI\" /qn /norestart TYPE=updater INSTALLLOCATION=\"C:\\V\\Editor\" "
       L"Transforms=de.mst"},
  };
  for (const auto& [module, entry, options, parameters] : cases) {
    EXPECT_EQ(BuildSetupParameters(module, entry, options, kMachine).value_or(L"none"), parameters);
  }
}

TEST(SetupParameters, RefuseAModuleNameThatLeavesItsPlace) {
  for (const wchar_t* name : {L"a\" /x \"", L"a\\b", L"a/b", L"c:", L"..", L"a..b", L""}) {
    EXPECT_FALSE(BuildSetupParameters({.name = name, .is_common = true}, {L"a.exe"}, {}, kMachine))
        << name;
  }
}

TEST(ExitCodes, MeanDifferentThingsForSetupsAndPatches) {
  const struct {
    uint32_t code;
    int of_setup, of_patch;
  } cases[] = {{0, 1, 0},       {1, 10, 1},      {8, 0, 1},      {9, 0, 1},
               {1603, 0, 1603}, {1641, 1, 1641}, {3010, 1, 3010}};
  for (const auto& [code, of_setup, of_patch] : cases) {
    EXPECT_EQ(ResultOfExitCode({.parameter = L"updater"}, code), of_setup) << code;
    EXPECT_EQ(ResultOfExitCode({.parameter = L"Patch"}, code), of_patch) << code;
  }
}

TEST(Transforms, AreFoundWithAndWithoutTheFinalLetter) {
  EXPECT_EQ(TransformForLanguage(L"49037D"), L"hk.mst");
  EXPECT_EQ(TransformForLanguage(L"49039"), L"es.mst");
  EXPECT_EQ(TransformForLanguage(L"49029d"), L"");
}

}  // namespace
}  // namespace updater
