// Start-up, the temporary copy, and the update check with each way it can end.

#include "platform/desktop_user.h"
#include "platform/files.h"
#include "tests/support/win32/short_path.h"
#include "tests/updater_app/app_fixture.h"
#include "updater/text.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::Fault;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr wchar_t kCopyName[] = L"Velmo TesseloPDF Updater.exe";

using StartUp = AppTest;

TEST_F(StartUp, ACommandLineWithoutAModeEndsQuietly) {
  for (const wchar_t* switches :
       {L"-Run", L"-bPellwin", L"-updater -type \"Velmo Carrowmede x64\""}) {
    SCOPED_TRACE(switches);
    Start(switches);
    ExpectCleanExit();
  }
  // Only an empty one starts the temporary copy, whose file the fixture would find.
  program_.emplace(updater_, L"  ");
  ExpectCleanExit();
  EXPECT_THAT(service_.Requests(), IsEmpty());
}

TEST_F(StartUp, RecordsTheLanguageOfTheEditorsKey) {
  const std::wstring key = L"Software\\Velmo Software\\Editor";
  WriteRegistryString(HKEY_CURRENT_USER, key + L"\\Preferences\\Language", L"langid", L"49016");
  WriteRegistryString(HKEY_LOCAL_MACHINE, key + L"\\Preferences\\Language", L"langid", L"49014x");
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"hkey_current_user\\" + key, L"49016d"},
      {L"HKCU\\" + key + L'\\', L"49014d"},
      {L"HKEY_CURRENT_USER\\Software\\Nothing", L"49001d"},
  };
  for (const auto& [reg_path, recorded] : cases) {
    Start(L"-regpath \"" + reg_path + L'"');
    ExpectCleanExit();
    EXPECT_EQ(UpdaterValue(L"langid"), recorded);
  }
}

// What an elevated updater gives to the desktop's user is started by the shell's own process. Under
// Wine the desktop itself is an elevated process of the same user, as every process is, so the
// updater keeps its work there, and only the start itself can be shown. The shell, too, is seen for
// what it is there, an elevated process of this user, to which an updater above its desktop would
// leave its work undone rather than be started elevated again.
TEST_F(StartUp, TheDesktopsShellStartsWhatIsGivenToItsUser) {
  const fs::path program = root_ / "given.exe";
  test::WriteBytes(program, stand_in::SetupProgram());
  ASSERT_TRUE(platform::StartAsDesktopUser(program, L"-given \"with blanks\""));
  const std::vector<stand_in::SetupRun> given = {{L"given.exe", L"-given \"with blanks\""}};
  EXPECT_EQ(test::WaitForValue(stand_in::SetupRuns, given), given);
  EXPECT_FALSE(platform::RunsAboveTheDesktop());
  EXPECT_TRUE(platform::DesktopShellRunsElevatedAsThisUser());
}

class TemporaryCopy : public AppTest {
 protected:
  ~TemporaryCopy() override {
    program_.reset();
    EXPECT_TRUE(test::WaitUntil([&] {
      std::error_code busy;
      fs::remove_all(temporary_, busy);
      return !busy;
    }));
  }
};

TEST_F(TemporaryCopy, NeedsTheEditor) {
  fs::remove(product_ / kEditorProgram);
  program_.emplace(updater_);
  test::AnswerMessageBox(
      L"Velmo TesseloPDF main program does not exist, Velmo TesseloPDF Updater can not be run "
      L"independently.");
  ExpectCleanExit();
  EXPECT_THAT(FilesIn(temporary_), IsEmpty());
}

// The file of the process that owns a window.
std::wstring ProgramOf(ui::WindowRef window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window.handle(), &id);
  const platform::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  wchar_t path[MAX_PATH];
  DWORD size = MAX_PATH;
  return QueryFullProcessImageNameW(process.get(), 0, path, &size) ? path : L"";
}

TEST_F(TemporaryCopy, TakesItsFilesAlongToAFolderOfItsOwn) {
  for (const fs::path& file :
       {product_ / "lang/de_de/new.xml", product_ / "lang/hidden.xml",
        product_ / "Checkupdate/gcapi_dll.dll", copy_folder_ / "lang/fr_fr/old.xml",
        copy_folder_ / "LocalConfig.xml", copy_folder_ / kCopyName, copy_folder_ / "old.dll",
        temporary_ / "version.dll"}) {
    fs::create_directories(file.parent_path());
    test::WriteBytes(file, "x");
  }
  SetFileAttributesW((product_ / "lang/hidden.xml").c_str(), FILE_ATTRIBUTE_HIDDEN);
  // Only an updater that looks into the installed folder leaves "Old" out.
  MarkInstalled({"Old"});
  Publish({{.name = "Old", .attributes = "version='1.0'"}, {.name = "New"}});

  program_.emplace(updater_);
  EXPECT_EQ(program_->WaitForExit(), 0u);
  const ui::WindowRef chooser = test::WaitForWindow({.control = IDC_AVAILABLE});
  EXPECT_EQ(test::TreeOutline(chooser.Item(IDC_AVAILABLE)), L"Basic Module[New]");
  EXPECT_TRUE(EqualsIgnoreCase(ProgramOf(chooser), (copy_folder_ / kCopyName).native()))
      << ProgramOf(chooser);
  test::Click(chooser, IDCANCEL);
  EXPECT_SOON(FilesIn(temporary_).size(), 7u);
  EXPECT_THAT(FilesIn(temporary_),
              UnorderedElementsAre(L"version.dll", copy_folder_.filename(), kCopyName, L"lang",
                                   L"de_de", L"new.xml", L"gcapi_dll.dll"));
}

// Windows gives a user whose name is longer than eight characters the temporary folder in short
// (8.3) names. The copy's folder is emptied there too, or the copy would not start beside what an
// earlier one left.
TEST_F(TemporaryCopy, RunsFromATemporaryFolderInShortNames) {
  const fs::path temporary = root_ / "a long temporary folder";
  const fs::path copy_folder = temporary / copy_folder_.filename();
  fs::create_directories(copy_folder);
  test::WriteBytes(copy_folder / "old.dll", "x");
  SetEnvironmentVariableW(L"TMP", test::ShortForm(temporary).c_str());
  Publish({{.name = "New"}});

  program_.emplace(updater_);
  EXPECT_EQ(program_->WaitForExit(), 0u);
  const ui::WindowRef chooser = test::WaitForWindow({.control = IDC_AVAILABLE});
  EXPECT_TRUE(fs::equivalent(ProgramOf(chooser), copy_folder / kCopyName)) << ProgramOf(chooser);
  EXPECT_FALSE(fs::exists(copy_folder / "old.dll"));
  test::Click(chooser, IDCANCEL);
  EXPECT_TRUE(test::WaitUntil([&] {
    std::error_code busy;
    fs::remove_all(temporary, busy);
    return !busy;
  }));
}

TEST_F(TemporaryCopy, DoesNotStartBesideWhatItCannotRemove) {
  // Another file under the copy's name, and a library that is left over.
  for (const fs::path& held : {copy_folder_ / kCopyName, copy_folder_ / "version.dll"}) {
    SCOPED_TRACE(held.filename().string());
    fs::create_directories(copy_folder_);
    test::WriteBytes(held, stand_in::SetupProgram());
    const platform::UniqueFile in_use = platform::OpenForReading(held);
    program_.emplace(updater_);
    EXPECT_EQ(program_->WaitForExit(), 0u);
    EXPECT_TRUE(test::WaitUntil([&] { return program_->ProcessCount() == 0; }));
    EXPECT_THAT(StartedPrograms(), IsEmpty());
  }
}

using Check = AppTest;

TEST_F(Check, SaysSoWhenEverythingIsInstalled) {
  MarkInstalled({"Spelling"});
  Publish({{.name = "Spelling", .attributes = "version='1.0'"}});
  Start(L"-run");
  test::AnswerMessageBox(L"There are no updates available.");
  ExpectCleanExit();
}

TEST_F(Check, CanBeCancelledWhileTheServiceIsSilent) {
  service_.Serve(stand_in::kUpdateListPath, {.fault = Fault::kStall});
  Start(L"-run");
  const ui::WindowRef checking =
      test::WaitForWindow({.title = L"Velmo TesseloPDF Updater", .control = IDC_CHECKING_PROGRESS});
  EXPECT_SOON(checking.Item<ui::ProgressBar>(IDC_CHECKING_PROGRESS).Position(), 40);
  test::KeepScreenshot(checking, L"checking");

  // Neither Enter, a forged answer nor a second start disturbs it.
  checking.Send(WM_COMMAND, IDOK);
  checking.Send(kMsgModuleListReady, 1, 0xBAD);
  EXPECT_EQ(Launch(L"-updater -type OCR_ko_kr").WaitForExit(), 0u);
  EXPECT_EQ(Launch(L"-run").WaitForExit(), 0u);
  test::Click(checking, IDCANCEL);
  ExpectCleanExit();
}

struct ServiceFault {
  const char* name;
  stand_in::Reply reply;
  stand_in::Way way = stand_in::Way::kHttps;
};

class FaultyService : public AppTest, public testing::WithParamInterface<ServiceFault> {};

TEST_P(FaultyService, EndsEveryMode) {
  service_.Serve(stand_in::kUpdateListPath, GetParam().reply);
  for (const auto& setting : {settings::kUpdateService, settings::kRegionalUpdateService}) {
    service_.Override(setting, service_.Url("", GetParam().way));
  }
  Start(L"-run");
  test::AnswerMessageBox(L"Unable to connect to the network or System is busy");
  ExpectCleanExit();

  Start(L"-updater -type lang_pack");
  test::AnswerMessageBox(L"Fail to download...");
  ExpectCleanExit();

  Start(L"-updater -type \"AUTO updater\"");
  ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyService,
    testing::Values(ServiceFault{"NotFound", {.body = "<a/>", .status = 404}},
                    ServiceFault{"Redirect", {.status = 302, .location = L"/elsewhere"}},
                    ServiceFault{"EmptyAnswer", {}},
                    ServiceFault{"ShortBody", {.body = "<addons/>", .fault = Fault::kShortBody}},
                    ServiceFault{"RefusedPort", {}, stand_in::Way::kRefused},
                    ServiceFault{"BadCertificate", {.body = "<a/>"}, stand_in::Way::kUntrusted}),
    [](const auto& fault) { return fault.param.name; });

}  // namespace
}  // namespace updater
