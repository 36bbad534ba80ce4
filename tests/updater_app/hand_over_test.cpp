// Components that the editor asks for, at start-up and through a second instance.

#include <thread>

#include "tests/support/win32/short_path.h"
#include "tests/updater_app/app_fixture.h"
#include "updater/app/single_instance.h"

namespace updater {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

ui::WindowRef WaitForComponentPrompt() {
  return test::WaitForWindow({.title = L"Missing Component Found"});
}

class Component : public AppTest {
 protected:
  // Starts the updater for a component and agrees to download it.
  void StartFor(const std::wstring& name) {
    Start(L"-updater -type " + name);
    test::Click(WaitForComponentPrompt(), IDOK);
    window_ = WaitForMainWindow();
  }

  // Asks through a second instance, agrees, and answers the box that is expected to follow.
  void Request(const std::wstring& name, const std::wstring& box = L"") {
    const test::Program second = Launch(L"-updater -type \"" + name + L'"');
    test::Click(WaitForComponentPrompt(), IDOK);
    if (!box.empty()) test::AnswerMessageBox(box);
    EXPECT_EQ(second.WaitForExit(), 0u);
  }

  void Quit() {
    window_.Post(WM_COMMAND, ID_EXIT);
    ExpectCleanExit();
  }

  Texts Rows() const { return test::ListViewColumn(window_.Item(IDC_QUEUE), 0); }

  ui::WindowRef window_;
};

TEST_F(Component, ThePromptNamesItAndNoEndsThere) {
  const std::wstring cases[][3] = {
      {L"ocr_KO_kr", L"OCR_ko_kr", L"velmo.invalid/cp/download.php?id=zr_commercial. After"},
      {L"fileopen", L"fileopen", L"This file is encrypted by FileOpen."},
  };
  for (const auto& [type, shown, hint] : cases) {
    Start(L"-updater -type " + type);
    const ui::WindowRef prompt = WaitForComponentPrompt();
    EXPECT_EQ(prompt.Item(IDC_COMPONENT_NEEDED).Text(),
              L"The component " + shown + L" needs to be installed. ");
    EXPECT_THAT(prompt.Item(IDC_COMPONENT_HINT).Text(), HasSubstr(hint));
    test::KeepScreenshot(prompt, L"component-" + type);
    test::Click(prompt, IDCANCEL);
    ExpectCleanExit();
  }
  EXPECT_THAT(service_.Requests(), IsEmpty());
}

TEST_F(Component, OneThatTheServiceLacksEndsTheWindow) {
  Publish({{.name = "Spelling"}});
  StartFor(L"Fonts");
  test::AnswerMessageBox(L"Download failure. Check your network connection.");
  ExpectCleanExit();
  Start(L"-updater -type lang_xx");
  test::AnswerMessageBox(L"The language you have selected is not available.");
  ExpectCleanExit();
}

TEST_F(Component, LaterInstancesAddToTheQueue) {
  Publish({{.name = "Spelling"}, {.name = "Fonts"}, {.name = "Cloud"}});
  StartFor(L"spelling");
  EXPECT_SOON(window_.Item(IDC_STATUS).Text(), L"Please press 'Download' button to start.");
  Request(L"FONTS");
  Request(L"Fonts", L"This module is already in the download list.");
  Request(L"%n%s", L"You can download the %n%s component");
  EXPECT_EQ(Rows(), (Texts{L"Spelling", L"Fonts"}));
  test::Click(window_, IDC_ACTION);
  EXPECT_SOON(window_.Item(IDC_ACTION).Text(), L"&OK");

  // After the end a request starts by itself, and does not repeat what is done.
  Request(L"Cloud");
  const Texts all_done(3, L"Completed");
  EXPECT_EQ(WaitForStatuses(window_, all_done), all_done);
  Quit();
  EXPECT_EQ(StartedPrograms(), (Texts{L"Spelling.exe", L"Fonts.exe", L"Cloud.exe"}));
}

TEST_F(Component, ARequestDuringTheCheckIsKept) {
  Publish({{.name = "Spelling"}, {.name = "Fonts"}}, stand_in::Fault::kStall);
  StartFor(L"Spelling");
  EXPECT_SOON(service_.Requests(stand_in::kUpdateListPath).size(), 1u);
  Request(L"Fonts");
  service_.Release();
  EXPECT_SOON(Rows(), Texts{L"Spelling", L"Fonts"});
  Quit();
}

TEST_F(Component, NoAddOnJoinsAnApplicationUpdate) {
  Publish({{.name = "Editor", .type = "updater"}, {.name = "Fonts"}});
  StartFor(L"Editor");
  EXPECT_SOON(Rows(), Texts{L"Editor"});
  Request(L"Fonts", L"You cannot update the add-ons and the application at the same time.");
  EXPECT_EQ(Rows(), Texts{L"Editor"});
  Quit();
}

TEST_F(Component, OnlyRequestsForThisEditorBringTheWindowBack) {
  Publish({{.name = "Spelling"}});
  StartFor(L"Spelling");
  EXPECT_SOON(Rows(), Texts{L"Spelling"});
  window_.Send(kMsgGoToTray);
  for (const wchar_t* switches : {L"-updater -type Fonts -version 5.0", L"-updater -type Fonts",
                                  L"-updater -type Fonts -version 6.0.3.0514 -scrivopath C:\\Other",
                                  L"-updater -type Fonts -version 6.0.3.0514 -bInternalService",
                                  L"-updater -type \"Auto Updater\" -version 6.0.3.0514"}) {
    SCOPED_TRACE(switches);
    EXPECT_EQ(test::Program(updater_, switches).WaitForExit(), 0u);
    EXPECT_FALSE(window_.IsVisible());
  }
  const std::wstring same_folder = L" -scrivopath \"" + product_.native() + L"\\\"";
  EXPECT_EQ(Launch(L"-updater -type \"Update List\"" + same_folder).WaitForExit(), 0u);
  EXPECT_TRUE(window_.IsVisible());
  Quit();
}

// The editor may name its folder in short (8.3) names.
TEST_F(Component, ARequestNamingTheEditorsFolderInShortNamesIsForThisEditor) {
  Publish({{.name = "Spelling"}});
  StartFor(L"Spelling");
  EXPECT_SOON(Rows(), Texts{L"Spelling"});
  window_.Send(kMsgGoToTray);
  const std::wstring short_folder = test::ShortForm(product_);
  EXPECT_EQ(
      Launch(L"-updater -type \"Update List\" -scrivopath \"" + short_folder + L'"').WaitForExit(),
      0u);
  EXPECT_TRUE(window_.IsVisible());
  Quit();
}

TEST_F(Component, AHandedOverTextEndsWhereItsSizeSays) {
  std::wstring text = L"-version 6.0.3.0514 -updater -type FontsAndMore";
  COPYDATASTRUCT data{.cbData = static_cast<DWORD>(text.find(L"And") * sizeof(wchar_t) + 1),
                      .lpData = text.data()};
  EXPECT_TRUE(ReadHandedOverText(&data).ends_with(L"Fonts"));

  Publish({{.name = "Spelling"}});
  StartFor(L"Spelling");
  EXPECT_SOON(Rows(), Texts{L"Spelling"});
  const COPYDATASTRUCT nothing{};
  window_.Send(WM_COPYDATA, 0, &nothing);
  const std::jthread sender([&] { window_.Send(WM_COPYDATA, 0, &data); });
  test::Click(test::WaitForWindow({.text = L"The component Fonts needs"}), IDCANCEL);
  Quit();
}

}  // namespace
}  // namespace updater
