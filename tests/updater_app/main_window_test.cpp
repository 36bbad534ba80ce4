#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

using stand_in::Fault;
using testing::IsEmpty;

constexpr wchar_t kWaiting[] = L"Prepare for downloading";
constexpr wchar_t kQuitQuestion[] = L"is downloading the add-ons now,  are you sure";

class MainWindow : public AppTest {
 protected:
  // Leaves the first of the modules half downloaded.
  void StartHeld(std::vector<Offer> offers) {
    offers.front().fault = Fault::kHold;
    Publish(offers);
    window_ = Download(TitlesOf(offers));
    ASSERT_TRUE(test::WaitUntil([&] { return Progress() > 0; }));
  }

  void ExpectStatuses(const Texts& expected) {
    EXPECT_EQ(WaitForStatuses(window_, expected), expected);
  }

  int Progress() const { return window_.Item<ui::ProgressBar>(IDC_PROGRESS).Position(); }
  std::wstring Text(int id) const { return window_.Item(id).Text(); }

  // Right-clicks a row and tries the menu's only command. The click is not repeated: a list keeps
  // the click that it has not taken yet, and takes a second one for a click beside the open menu,
  // which closes it.
  void TryToDelete(int row) {
    const ui::WindowRef list = window_.Item(IDC_QUEUE);
    test::ClickAt(list, test::ListViewRowCenter(list, row), test::Mouse::kRightClick);
    const ui::WindowRef menu = WaitForMenu();
    test::KeepScreenshot(menu, L"item-menu");
    menu.Post(WM_CHAR, 'd');
    test::PressKey(menu, VK_MENU);
    EXPECT_SOON(menu.IsVisible(), false);
  }

  ui::WindowRef window_;
};

TEST_F(MainWindow, DownloadsPausesResumesAndInstalls) {
  StartHeld({{.name = "Spelling", .setup = "spelling-wait"}, {.name = "Fonts"}});
  EXPECT_EQ(window_.Text(), L"Velmo TesseloPDF Update Manager");
  ExpectStatuses({L"Downloading", kWaiting});
  EXPECT_EQ(test::ListViewColumn(window_.Item(IDC_QUEUE), 2),
            (Texts{L"Spelling.vzip", L"Fonts.vzip"}));
  EXPECT_EQ(Text(IDC_STATUS), L"Downloading updates 1 / 2(Spelling)");
  EXPECT_EQ(Text(IDC_DESCRIPTION), L"About Spelling");
  EXPECT_SOON(Text(IDC_TIME_REMAINING).starts_with(L"Time Remaining:"), true);
  test::KeepScreenshot(window_, L"main-downloading");

  test::Click(window_, IDC_ACTION);
  ExpectStatuses({L"Suspended", kWaiting});
  EXPECT_EQ(Text(IDC_ACTION), L"&Continue");
  service_.Release();
  // Declining to quit leaves it paused, although the rest of the package has been sent.
  window_.Post(WM_CLOSE);
  test::AnswerMessageBox(kQuitQuestion, IDNO);
  EXPECT_FALSE(test::WaitUntil(
      [&] { return Progress() == kDownloadProgressRange || !StartedPrograms().empty(); },
      std::chrono::milliseconds(500)));

  test::Click(window_, IDC_ACTION);
  ExpectStatuses({L"Installing", kWaiting});
  EXPECT_SOON(Text(IDC_STATUS), L"Installing updates(Spelling)");
  EXPECT_SOON(Progress(), int{kPhaseUnpacked});
  EXPECT_FALSE(window_.Item(IDC_ACTION).IsEnabled());
  stand_in::ReleaseSetups();

  ExpectStatuses({L"Completed", L"Completed"});
  EXPECT_SOON(Text(IDC_ACTION), L"&OK");
  EXPECT_EQ(Text(IDC_STATUS), L"The updating has been finished. ");
  test::KeepScreenshot(window_, L"main-finished");
  test::PressKey(window_, VK_RETURN);
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), (Texts{L"spelling-wait.exe", L"Fonts.exe"}));
  EXPECT_EQ(editor_.notices(), (Texts{L"Velmo_Updater:Spelling:", L"Velmo_Updater:Fonts:"}));
  EXPECT_THAT(FilesIn(packages_), IsEmpty());
}

TEST_F(MainWindow, OnlyARowThatIsNotInProgressCanBeDeleted) {
  StartHeld({{.name = "First"}, {.name = "Second"}, {.name = "Third"}});
  TryToDelete(0);
  TryToDelete(1);
  EXPECT_SOON(Text(IDC_STATUS), L"Downloading updates 1 / 2(First)");
  EXPECT_EQ(Text(IDC_DESCRIPTION), L"About Third");
  service_.Release();
  ExpectStatuses({L"Completed", L"Completed"});
  TryToDelete(0);
  ExpectStatuses({L"Completed"});
  EXPECT_EQ(Text(IDC_STATUS), L"The updating has been finished. ");
  test::Click(window_, IDC_ACTION);
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), (Texts{L"First.exe", L"Third.exe"}));
}

TEST_F(MainWindow, QuittingDuringADownloadAsksFirst) {
  StartHeld({{.name = "Spelling"}});
  test::PressKey(window_.Item(IDC_ACTION), VK_ESCAPE);
  test::AnswerMessageBox(kQuitQuestion, IDNO);
  ExpectStatuses({L"Downloading"});
  window_.Post(WM_CLOSE);
  test::AnswerMessageBox(kQuitQuestion, IDYES);
  ExpectCleanExit();
  EXPECT_THAT(StartedPrograms(), IsEmpty());
  EXPECT_THAT(FilesIn(packages_), IsEmpty());
}

TEST_F(MainWindow, QuittingLetsAStartedInstallerFinishAndStartsNoOther) {
  const std::string suite = stand_in::PackUpdate({{"first-wait.exe"}, {"second.exe"}});
  Publish({{.name = "Suite", .attributes = "size='" + std::to_string(suite.size()) + "B'"},
           {.name = "Fonts"}});
  service_.Serve("/packages/Suite.vzip", {.body = suite});
  window_ = Download({L"Suite", L"Fonts"});
  EXPECT_SOON(StartedPrograms(), Texts{L"first-wait.exe"});
  window_.Post(WM_CLOSE);
  EXPECT_TRUE(test::WaitUntilClosed(window_));

  // With no window left to bring forward, a second start can only say so.
  const test::Program second = Launch(L"-run");
  test::AnswerMessageBox(L"Current sample existed!");
  EXPECT_EQ(second.WaitForExit(), 0u);

  stand_in::ReleaseSetups();
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), Texts{L"first-wait.exe"});
  EXPECT_EQ(editor_.notices(), Texts{L"Velmo_Updater:Suite:"});
}

TEST_F(MainWindow, ClosesToTheTrayAndExitsFromThere) {
  StartHeld({{.name = "Spelling"}});
  test::Click(window_, IDC_CLOSE_TO_TRAY);
  EXPECT_EQ(UpdaterValue(L"bMinitotray"), L"1");
  window_.Post(WM_CLOSE);
  EXPECT_SOON(window_.IsVisible(), false);
  ClickTrayIcon();
  EXPECT_SOON(window_.IsVisible(), true);
  EXPECT_SOON(HasTrayIcon(), false);

  window_.Send(kMsgGoToTray);
  EXPECT_SOON(HasTrayIcon(), true);
  service_.Release();
  ExpectStatuses({L"Completed"});
  test::KeepScreenshot(test::WaitForWindow({.window_class = TOOLTIPS_CLASSW}), L"main-balloon");
  ClickTrayIcon(test::Mouse::kRightClick);
  test::KeepScreenshot(WaitForMenu(), L"tray-menu");
  ChooseFromTrayMenu('x');
  ExpectCleanExit();
}

TEST_F(MainWindow, AFailedDownloadEndsItOrWaitsInTheTray) {
  Publish({{.name = "Spelling", .fault = Fault::kShortBody}});
  Download({L"Spelling"});
  test::AnswerMessageBox(L"Fail to download...");
  ExpectCleanExit();

  WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"bMinitotray", L"1");
  window_ = Download({L"Spelling"});
  test::AnswerMessageBox(L"Fail to download...");
  Publish({{.name = "Spelling"}});
  EXPECT_SOON(window_.IsVisible(), false);
  ClickTrayIcon();
  test::Click(window_, IDC_ACTION);
  ExpectStatuses({L"Completed"});
  test::Click(window_, IDC_ACTION);
  ExpectCleanExit();
}

TEST_F(MainWindow, ABrokenPackageClosesIt) {
  Publish({{.name = "Spelling"}});
  service_.Serve("/packages/Spelling.vzip", {.body = "no package"});
  Download({L"Spelling"});
  test::AnswerMessageBox(L"Failed to extract package.");
  ExpectCleanExit();
}

TEST_F(MainWindow, TakesARenewedPublisherAndOtherMakersFilesAndSaysWhatItRefuses) {
  using stand_in::InstallerPackage;
  using stand_in::SetupProgram;
  using stand_in::Signer;
  const std::vector<stand_in::PackedFile> sound_files = {
      {"runtime.dll", SetupProgram(Signer::kOther)},
      {"Thesaurus.exe.manifest", "<assembly/>"},
      {"Thesaurus.exe.config", "<configuration/>"},
      {"data1.cab", stand_in::Cabinet(Signer::kOther)},
      {"component.msi", InstallerPackage(Signer::kOther)},
      {"fix.msp", InstallerPackage(Signer::kOther)}};
  Publish({{.name = "Thesaurus", .signer = Signer::kRenewed, .files = sound_files},
           {.name = "Stranger", .signer = Signer::kStranger},
           {.name = "Spelling", .files = {{"version.dll", SetupProgram(Signer::kNobody)}}}});
  const ui::WindowRef window = Download({L"Thesaurus", L"Stranger", L"Spelling"});
  test::AnswerMessageBox(L"Fail to Install (Stranger.exe)");
  const std::wstring why = L"Fail to Install (version.dll)";
  test::KeepScreenshot(test::WaitForWindow({.window_class = L"#32770", .text = why}),
                       L"updater-refusal");
  test::AnswerMessageBox(why);
  const Texts statuses = {L"Completed", L"Fail to Install", L"Fail to Install"};
  EXPECT_EQ(WaitForStatuses(window, statuses), statuses);
  test::Click(window, IDC_ACTION);
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), Texts{L"Thesaurus.exe"});
}

TEST_F(MainWindow, IgnoresForgedPointers) {
  StartHeld({{.name = "Spelling"}});
  constexpr LPARAM kWild = 0xBAD;
  for (const UINT id :
       {kMsgModuleListReady, kMsgInstallStarted, kMsgInstallFinished, kMsgRefreshStatus}) {
    window_.Send(id, kWild, kWild);
  }
  ExpectStatuses({L"Downloading"});
  service_.Release();
  ExpectStatuses({L"Completed"});
  window_.Send(kMsgDownloadFinished);
  test::Click(window_, IDC_ACTION);
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), Texts{L"Spelling.exe"});
}

}  // namespace
}  // namespace updater
