// What the three dialogs that install make of an installer's exit code, and packages from disk.

#include <future>

#include "tests/updater_app/app_fixture.h"
#include "updater/app/progress_dialog.h"

namespace updater {
namespace {

struct ExitCode {
  const char* parameter;
  int code;
  bool succeeds;
};

// The module with the exit code goes first, so that the good one after it must not cover for it.
class ExitCodes : public AppTest, public testing::WithParamInterface<ExitCode> {
 protected:
  void ExpectBothRan() {
    ExpectCleanExit();
    EXPECT_EQ(StartedPrograms().size(), 2u);
  }

  const std::vector<Offer> offers_ = {{.name = "A",
                                       .setup = "a-exit" + std::to_string(GetParam().code),
                                       .parameter = GetParam().parameter},
                                      {.name = "B"}};
  const std::wstring verdict_ = GetParam().succeeds ? kInstallSucceededText : kInstallFailedText;
};

TEST_P(ExitCodes, InTheMainWindow) {
  Publish(offers_);
  const ui::WindowRef window = Download({L"A", L"B"});
  const Texts statuses = {GetParam().succeeds ? L"Completed" : L"Fail to Install", L"Completed"};
  EXPECT_EQ(WaitForStatuses(window, statuses), statuses);
  test::Click(window, IDC_ACTION);
  ExpectBothRan();
}

TEST_P(ExitCodes, InTheProgressDialog) {
  const ui::WindowRef dialog = InstallFromDisk(offers_);
  EXPECT_SOON(dialog.Item(IDC_PROGRESS_STATUS).Text(), verdict_);
  test::Click(dialog, IDC_ACTION);
  ExpectBothRan();
}

TEST_P(ExitCodes, InTheAutomaticMode) {
  MarkInstalled({"A", "B"});
  Publish(offers_);
  Start(L"-updater -type \"Auto Updater\"");
  const ui::WindowRef dialog = OpenFromTray();
  test::Click(dialog, IDC_AUTO_INSTALL);
  EXPECT_SOON(dialog.Item(IDC_AUTO_DESCRIPTION).Text(), verdict_);
  test::Click(dialog, IDCANCEL);
  ExpectBothRan();
}

INSTANTIATE_TEST_SUITE_P(Installers, ExitCodes,
                         testing::Values(ExitCode{"setup", 3010, true}, ExitCode{"setup", 1, false},
                                         ExitCode{"setup", 1603, false}, ExitCode{"patch", 8, true},
                                         ExitCode{"patch", 1603, false}),
                         [](const auto& row) {
                           return row.param.parameter + std::to_string(row.param.code);
                         });

using LocalPackages = AppTest;

TEST_F(LocalPackages, CancellingTheFileDialogRunsNothing) {
  Start(L"-install");
  test::Click(test::WaitForWindow({.control = IDCANCEL, .process = program_->id()}), IDCANCEL);
  ExpectCleanExit();
}

TEST_F(LocalPackages, OneIsShownByItsPathKeptAndCannotBeInterrupted) {
  const ui::WindowRef dialog = InstallFromDisk({{.name = "fonts", .setup = "fonts-wait"}});
  EXPECT_SOON(StartedPrograms(), Texts{L"fonts-wait.exe"});
  EXPECT_THAT(dialog.Item(IDC_PROGRESS_STATUS).Text(),
              AllOf(testing::StartsWith(L"Installing updates 1 / 1 ("),
                    testing::EndsWith(L"\\fonts.vzip)")));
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
