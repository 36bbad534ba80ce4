/*
 * Tests the automatic mode, in which the updater downloads by itself and then waits behind a tray
 * icon. A test publishes a list, starts the updater and, where a dialog is due, opens it from the
 * icon into dialog_. Close ends the instance; then the recorded setup runs and the registry values
 * show what was installed. A setup named with "-wait" holds on until ReleaseSetups, so the dialog
 * can be examined in the middle of an installation.
 */
#include "platform/text.h"
#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Relative to HKEY_CURRENT_USER: StartQuietly puts the root's name in front for -regpath, and the
// patch test writes its setting below the same key.
constexpr wchar_t kEditorsKey[] = L"Software\\Velmo Software\\Editor";

Offer ApplicationUpdate(const std::string& setup, const std::string& attributes = "") {
  return {
      .name = "Scrivo Updater exe", .type = "updater", .attributes = attributes, .setup = setup};
}

class AutoUpdate : public AppTest {
 protected:
  void StartQuietly() {
    Start(L"-updater -type \"Auto Updater\" -regpath \"HKEY_CURRENT_USER\\" +
          std::wstring(kEditorsKey) + L'"');
  }

  void Open() {
    StartQuietly();
    dialog_ = OpenFromTray();
  }

  // Has to follow Open or another way of filling dialog_, which refers to a closed window
  // afterwards.
  void Close() {
    test::Click(dialog_, IDCANCEL);
    ExpectCleanExit();
  }

  // What the browser is started with by a click on the link.
  std::wstring FollowLink() {
    // Earlier runs are forgotten so that entry 0 below is the browser of this call. The service's
    // record of requests is kept and goes on growing from call to call.
    stand_in::ForgetSetupRuns();
    Open();
    test::ClickAt(dialog_.Item(IDC_AUTO_DETAILS), {2, 2});
    // The browser has to be seen before Close, or the updater might be ended before it starts one.
    EXPECT_SOON(StartedPrograms(), Texts{L"browser.exe"});
    Close();
    return stand_in::SetupRuns().at(0).parameters;
  }

  std::wstring Text(int id) const { return dialog_.Item(id).Text(); }

  ui::WindowRef dialog_;
};

TEST_F(AutoUpdate, DownloadsUnseenAndInstallsOnceFromTheTray) {
  PlaceOfferCheck();
  Publish({{.name = "Fonts"}, ApplicationUpdate("editor-wait", "supportGG='TRUE'")});
  StartQuietly();
  test::KeepScreenshot(test::WaitForWindow({.window_class = TOOLTIPS_CLASSW}), L"auto-balloon");
  // A second instance, started without touching program_, has to give way to the first: it ends
  // with 0 and brings up no dialog.
  EXPECT_EQ(Launch(L"-run").WaitForExit(), 0u);
  EXPECT_FALSE(test::FindTopWindow({.window_class = AUTO_UPDATE_CLASS}).Exists());
  // Two modules are on the list, but the automatic mode fetches the application's update and
  // leaves the add-on.
  EXPECT_EQ(FilesIn(packages_), Texts{L"Scrivo_Updater_exe.vzip"});
  EXPECT_EQ(UpdaterValue(L"tesselo_updated"), L"1");

  dialog_ = OpenFromTray();
  EXPECT_THAT(Text(IDC_AUTO_DESCRIPTION), StartsWith(L"This update addresses customer issues"));
  test::KeepScreenshot(dialog_, L"auto-ready");
  // The click clears the toolbar's check box, so its switch must be missing from the setup's
  // parameters below.
  test::Click(dialog_, IDC_AUTO_TOOLBAR);
  test::Click(dialog_, IDC_AUTO_INSTALL);
  // Sent messages reach the dialog even if its buttons are disabled. Neither a second install nor
  // a cancel may take effect while the setup runs; the list of started programs would show a
  // repeated setup.
  for (const int id : {IDC_AUTO_INSTALL, IDCANCEL}) dialog_.Send(WM_COMMAND, id);
  EXPECT_SOON(Text(IDC_AUTO_STATUS), L"Updating now. Please wait...");
  // The version is on record while the setup is still held, before its result is known.
  EXPECT_EQ(UpdaterValue(kRecordedUpdateValue), L"7.0.0.1");
  test::KeepScreenshot(dialog_, L"auto-installing");

  stand_in::ReleaseSetups();
  EXPECT_SOON(Text(IDC_AUTO_DESCRIPTION), kInstallSucceededText);
  test::KeepScreenshot(dialog_, L"auto-finished");
  Close();
  // Fatal, because the next check reads entry 1, which has to exist: entry 0 is the offer check,
  // entry 1 the setup.
  ASSERT_EQ(StartedPrograms(), (Texts{L"Checkupdate.exe", L"editor-wait.exe"}));
  EXPECT_THAT(stand_in::SetupRuns()[1].parameters,
              AllOf(HasSubstr(L"/GoogleChrome"), Not(HasSubstr(L"/GoogleTool"))));
  RemoveOfferCheck();
}

TEST_F(AutoUpdate, ALoneToolbarOfferTakesThePlaceOfTheFirst) {
  PlaceOfferCheck();
  // With this offer withheld, the check leaves the toolbar as the one offer.
  stand_in::WithholdOffer("IsChrome");
  Publish({ApplicationUpdate("editor", "supportGG='TRUE'")});
  Open();
  const auto chrome = dialog_.Item<ui::Button>(IDC_AUTO_CHROME);
  const auto toolbar = dialog_.Item<ui::Button>(IDC_AUTO_TOOLBAR);
  EXPECT_FALSE(chrome.IsVisible() || chrome.IsChecked());
  EXPECT_TRUE(toolbar.IsVisible() && toolbar.IsChecked());
  EXPECT_EQ(toolbar.Text(), L"Install the free Google Toolbar along with Velmo Scrivo");
  // A hidden window keeps its rectangle, so equal tops show that the toolbar's box has moved up
  // into the free place.
  EXPECT_EQ(toolbar.ScreenRect().top, chrome.ScreenRect().top);
  test::KeepScreenshot(dialog_, L"auto-toolbar");
  Close();
  RemoveOfferCheck();
}

TEST_F(AutoUpdate, APatchInstallsWithoutAskingAndIsOnlyRecordedWhenItWorked) {
  WriteRegistryString(HKEY_CURRENT_USER, kEditorsKey + std::wstring(L"\\plugins\\Updater"),
                      L"UpdateMode", L"2");
  // The rounds share one registry and build on each other: nothing is recorded until the third,
  // and the fourth depends on what the third has recorded.
  const auto run = [&](const std::string& setup, std::vector<stand_in::PackedFile> files = {}) {
    Publish({{.name = "Patch 7",
              .type = "updater",
              .setup = setup,
              .parameter = "patch",
              .files = std::move(files)}});
    StartQuietly();
    // A box would keep it from ending.
    ExpectCleanExit();
    return UpdaterValue(kRecordedUpdateValue);
  };
  EXPECT_EQ(run("failing-exit1603"), L"");
  // The extra library has no signature, so the package is turned down before its setup starts;
  // "refused.exe" is missing from the started programs.
  EXPECT_EQ(run("refused", {{"version.dll", stand_in::SetupProgram(stand_in::Signer::kNobody)}}),
            L"");
  // Exit code 1 counts as success here, unlike 1603, and the offered version gets recorded.
  EXPECT_EQ(run("working-exit1"), L"7.0.0.1");
  EXPECT_EQ(run("repeated-exit1"), L"7.0.0.1");
  EXPECT_EQ(StartedPrograms(), (Texts{L"failing-exit1603.exe", L"working-exit1.exe"}));
}

TEST_F(AutoUpdate, TakesOnlyTheAddOnsThatAreInUse) {
  MarkInstalled({"Fonts"});
  Publish({{.name = "Unwanted"},
           {.name = "Fonts"},
           {.name = "Cloud", .attributes = "isInternalService='TRUE'", .setup = "cloud-wait"}});
  Start(L"-updater -type Cloud -bInternalService");
  dialog_ = OpenFromTray();
  EXPECT_EQ(Text(IDC_AUTO_DESCRIPTION), L"\"Cloud\" add-ons are prepared for the update. ");
  test::Click(dialog_, IDC_AUTO_INSTALL);
  // Two of the three published modules are counted. The second setup is held, so the text stays
  // long enough to be read.
  EXPECT_SOON(Text(IDC_AUTO_STATUS), L"Installing 2/2(Cloud)");
  stand_in::ReleaseSetups();
  EXPECT_SOON(Text(IDC_AUTO_DESCRIPTION).starts_with(L"\"Cloud\" updated successfully."), true);
  Close();
  EXPECT_EQ(StartedPrograms(), (Texts{L"Fonts.exe", L"cloud-wait.exe"}));
  EXPECT_EQ(UpdaterValue(L"tesselo_updated"), L"");
}

TEST_F(AutoUpdate, AServiceThatNeedsANewerEditorLeadsToTheMainWindow) {
  Publish({{.name = "Fonts"}, ApplicationUpdate("editor", "update_mode='2'")});
  Start(L"-updater -type Cloud -bInternalService");
  test::AnswerMessageBox(L"\"Cloud\" detected Scrivo update available for download.", IDYES);
  const ui::WindowRef window = WaitForMainWindow();
  // Here the main window waits for this click before it downloads. The same button then installs
  // and ends the updater.
  test::Click(window, IDC_ACTION);
  EXPECT_EQ(WaitForStatuses(window, {L"Completed"}), Texts{L"Completed"});
  test::Click(window, IDC_ACTION);
  ExpectCleanExit();
  EXPECT_EQ(StartedPrograms(), Texts{L"editor.exe"});
}

TEST_F(AutoUpdate, GivesUpWhenThePackageOrTheEditorIsMissing) {
  Publish({ApplicationUpdate("editor")});
  Open();
  // The editor goes while the dialog is open, so the updater finds out at the click and says so.
  // In the next round it is missing from the start, and the updater ends without a box.
  remove(product_ / kEditorProgram);
  test::Click(dialog_, IDC_AUTO_INSTALL);
  test::AnswerMessageBox(L"because VelmoTesseloPDF.exe does not exist now.");
  ExpectCleanExit();

  StartQuietly();
  ExpectCleanExit();

  // The editor is put back so that the missing package is the one reason left to give up. The list
  // still names that package.
  test::WriteBytes(product_ / kEditorProgram, "");
  service_.Serve("/packages/Scrivo_Updater_exe.vzip", {.status = 404});
  StartQuietly();
  ExpectCleanExit();
  EXPECT_THAT(StartedPrograms(), IsEmpty());
}

TEST_F(AutoUpdate, TheDetailsLinkNamesTheCustomerInOneArgument) {
  InstallBrowser();
  Publish({ApplicationUpdate("editor")});
  const std::wstring start = L"-new  \"" + service_.Url("/redirect.php", stand_in::Way::kHttp) +
                             L"?do=redirect&title=version_history&buttonID=34&id=";
  const std::wstring end = L"&language=en_us\"";
  // Cuts out what lies between the fixed start and end of the link, which is the sealed customer
  // id.
  const auto id_in = [&](const std::wstring& link) {
    EXPECT_THAT(link, AllOf(StartsWith(start), testing::EndsWith(end)));
    return platform::Narrow(link.substr(start.size(), link.size() - start.size() - end.size()));
  };

  EXPECT_EQ(stand_in::UnsealReport(id_in(FollowLink())), stand_in::kCustomerId);
  EXPECT_THAT(stand_in::UnsealReport(service_.Requests("/redirect.php").at(1).body),
              HasSubstr("6.0.3.0514"));

  // A known customer is not registered again, and the service's text adds no argument.
  WriteRegistryString(HKEY_CURRENT_USER,
                      L"SOFTWARE\\Velmo Software\\Velmo TesseloPDF 6.0\\Register", L"CustomerID",
                      L"Known");
  // The text up to the first line break is the key. The rest follows the 32 characters of the
  // encrypted id in escaped form: the quote becomes %22, the space %20, the tab %09 and the line
  // break %0D%0A, so the link stays one argument.
  service_.Serve("/redirect.php", {.body = "Key\r\n\" --evil\t\r\n"});
  const std::string id = id_in(FollowLink());
  EXPECT_EQ(stand_in::DecryptReport("Key", id.substr(0, 32)), "Known");
  EXPECT_EQ(id.substr(32), "%22%20--evil%09%0D%0A");
  // The first link took two requests, the registration included, and this one took one: 2 + 1 = 3.
  EXPECT_EQ(service_.Requests("/redirect.php").size(), 3u);

  // When the service fails, the link leads to a fixed page without an id.
  service_.Serve("/redirect.php", {.status = 500});
  EXPECT_THAT(FollowLink(), testing::EndsWith(L"/products/tesseloPDF/version_history.php\""));
}

}  // namespace
}  // namespace updater
