// What the three dialogs that install make of an installer's exit code, and packages from disk.

#include <future>

#include "platform/resources.h"
#include "tests/updater_app/app_fixture.h"
#include "updater/app/progress_dialog.h"

namespace updater {
namespace {

struct ExitCode {
  const char* parameter;
  int code;
  bool succeeds;

  Offer Module() const {
    const std::string name = parameter + std::to_string(code);
    return {.name = name, .setup = name + "-exit" + std::to_string(code), .parameter = parameter};
  }
};

constexpr ExitCode kExitCodes[] = {{"setup", 3010, true},
                                   {"setup", 1, false},
                                   {"setup", 1603, false},
                                   {"patch", 1603, false},
                                   {"patch", 8, true}};

// No installation asks for a restart yet, but the texts that would offer one are there.
TEST(RestartTexts, AreInTheStringTable) {
  constexpr wchar_t kTakesEffect[] =
      L"Updates have been installed successfully. It will take effect the next time to launch "
      L"Velmo Scrivo.";
  const std::pair<UINT, const wchar_t*> kTexts[] = {
      {IDS_RESTART_NOW, L"Restart now"},
      {IDS_EFFECTIVE_AFTER_EDITOR_RESTART, kTakesEffect},
      {IDS_EFFECTIVE_AFTER_SYSTEM_RESTART, kTakesEffect}};
  for (const auto& [id, text] : kTexts) EXPECT_EQ(platform::ResourceString(id), text) << id;
}

class ExitCodes : public AppTest {
 protected:
  // For a dialog with one verdict on all its modules: those that succeed together, then each that
  // fails before a good one, which must not cover for it.
  static std::vector<std::pair<std::vector<Offer>, std::wstring>> Batches() {
    std::vector<std::pair<std::vector<Offer>, std::wstring>> batches{{{}, kInstallSucceededText}};
    for (const ExitCode& row : kExitCodes) {
      if (row.succeeds) {
        batches.front().first.push_back(row.Module());
      } else {
        batches.push_back({{row.Module(), {.name = "z"}}, kInstallFailedText});
      }
    }
    return batches;
  }

  void ExpectAllRan(const std::vector<Offer>& offers) {
    ExpectCleanExit();
    EXPECT_EQ(StartedPrograms().size(), offers.size());
    stand_in::ForgetSetupRuns();
  }
};

TEST_F(ExitCodes, InTheMainWindow) {
  std::vector<Offer> offers;
  Texts statuses;
  for (const ExitCode& row : kExitCodes) {
    offers.push_back(row.Module());
    statuses.push_back(row.succeeds ? L"Completed" : L"Fail to Install");
  }
  Publish(offers);
  const ui::WindowRef window = Download(TitlesOf(offers));
  EXPECT_EQ(WaitForStatuses(window, statuses), statuses);
  test::KeepScreenshot(window, L"main-failures");
  test::Click(window, IDC_ACTION);
  ExpectAllRan(offers);
}

TEST_F(ExitCodes, InTheProgressDialog) {
  for (const auto& [offers, verdict] : Batches()) {
    SCOPED_TRACE(offers.front().name);
    const ui::WindowRef dialog = InstallFromDisk(offers);
    EXPECT_SOON(dialog.Item(IDC_PROGRESS_STATUS).Text(), verdict);
    test::Click(dialog, IDC_ACTION);
    ExpectAllRan(offers);
  }
}

TEST_F(ExitCodes, InTheAutomaticMode) {
  for (const auto& [offers, verdict] : Batches()) {
    SCOPED_TRACE(offers.front().name);
    std::vector<std::string> names;
    for (const Offer& offer : offers) names.push_back(offer.name);
    MarkInstalled(names);
    Publish(offers);
    Start(L"-updater -type \"Auto Updater\"");
    const ui::WindowRef dialog = OpenFromTray();
    test::Click(dialog, IDC_AUTO_INSTALL);
    EXPECT_SOON(dialog.Item(IDC_AUTO_DESCRIPTION).Text(), verdict);
    test::Click(dialog, IDCANCEL);
    ExpectAllRan(offers);
  }
}

using LocalPackages = AppTest;

TEST_F(LocalPackages, CancellingTheFileDialogRunsNothing) {
  Start(L"-install");
  test::Click(test::WaitForWindow({.control = IDCANCEL, .process = program_->id()}), IDCANCEL);
  ExpectCleanExit();
}

TEST_F(LocalPackages, OneIsShownByItsPathKeptAndCannotBeInterrupted) {
  const ui::WindowRef dialog = InstallFromDisk({{.name = "fonts", .setup = "fonts-wait"}});
  EXPECT_SOON(StartedPrograms(), Texts{L"fonts-wait.exe"});
  // The dialog hears of the start by a posted message, which it may take after the program began.
  const auto installing = AllOf(testing::StartsWith(L"Installing updates 1 / 1 ("),
                                testing::EndsWith(L"\\fonts.vzip)"));
  const auto status = [&] { return dialog.Item(IDC_PROGRESS_STATUS).Text(); };
  EXPECT_TRUE(test::WaitUntil([&] { return testing::Value(status(), installing); }));
  EXPECT_THAT(status(), installing);
  test::KeepScreenshot(dialog, L"progress");
  for (const int id : {IDOK, IDCANCEL, IDC_ACTION}) dialog.Send(WM_COMMAND, id);
  dialog.Send(kMsgInstallStarted, 0xBAD);

  stand_in::ReleaseSetups();
  EXPECT_SOON(dialog.Item(IDC_PROGRESS_STATUS).Text(), kInstallSucceededText);
  test::Click(dialog, IDC_ACTION);
  ExpectCleanExit();
  EXPECT_TRUE(exists(root_ / "fonts.vzip"));
}

// No run mode lets the progress dialog download, so it runs inside the test here.
using ProgressDialog = AppTest;

TEST_F(ProgressDialog, CanFetchItsModuleItself) {
  Publish({{.name = "Spelling"}, {.name = "Fonts"}});
  auto result = std::async(std::launch::async, [&] {
    return CScrivo_DlgUpdateManager(user_, {.mode = "Fonts", .close_when_done = true}).DoModal();
  });
  const ui::WindowRef dialog = test::WaitForWindow({.control = IDC_PROGRESS_STATUS});
  EXPECT_SOON(dialog.Item(IDC_FILE_NAME).Text(), L"Fonts.vzip");
  test::Click(dialog, IDC_ACTION);
  EXPECT_TRUE(test::WaitUntilClosed(dialog));
  EXPECT_EQ(result.get(), IDOK);
  EXPECT_EQ(StartedPrograms(), Texts{L"Fonts.exe"});
}

}  // namespace
}  // namespace updater
