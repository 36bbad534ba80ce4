// Fetching a language file, and the windows in another language.

#include "language/language_codes.h"
#include "platform/text.h"
#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kFetchedFile[] = "<l version='6.0' lastdate='2024'/>";

class LanguageDownload : public AppTest {
 protected:
  ui::WindowRef StartRequest(const stand_in::Reply& file = {kFetchedFile}) {
    const std::wstring url = service_.Serve("/de.xml", file);
    service_.Serve(stand_in::kLanguageListPath, {.body = platform::Narrow(url) + "\r\n6.0,2024"});
    Start(L"-updater -type mts_lang_de_de");
    return test::WaitForWindow({.control = IDC_LANGUAGE_LINK});
  }

  const fs::path target_ = product_ / "lang/de_de/mts_lang_de_de.xml";
};

TEST_F(LanguageDownload, AsksFetchesAndTellsTheEditor) {
  const ui::WindowRef prompt = StartRequest();
  EXPECT_THAT(prompt.Item(IDC_LANGUAGE_TEXT).Text(), StartsWith(L"To download this file"));
  EXPECT_EQ(prompt.Item(IDC_LANGUAGE_LINK).Text(), L"https://translate.velmo.invalid");
  test::KeepScreenshot(prompt, L"language-prompt");
  // The main window works hidden, and takes no requests meanwhile.
  EXPECT_EQ(Launch(L"-updater -type Fonts").WaitForExit(), 0u);
  EXPECT_FALSE(test::FindTopWindow({.window_class = MAIN_WINDOW_CLASS}).Exists());

  test::Click(prompt, IDOK);
  test::AnswerMessageBox(L"Click OK to change the UI language now.");
  ExpectCleanExit();
  EXPECT_EQ(test::ReadBytes(target_), kFetchedFile);
  EXPECT_EQ(editor_.notices(), Texts{L"Velmo_Updater:mts_lang_de_de:"});
}

TEST_F(LanguageDownload, TheEditorHearsNothingOfARefusalOrAFailure) {
  StartRequest().Post(WM_CLOSE);
  ExpectCleanExit();

  WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"bMinitotray", L"1");
  test::Click(StartRequest({.body = kFetchedFile, .status = 404}), IDOK);
  test::AnswerMessageBox(L"Fail to download...");
  ExpectCleanExit();
  EXPECT_FALSE(exists(target_));

  test::Click(StartRequest(), IDOK);
  test::AnswerMessageBox(L"Click OK to change the UI language now.", IDCANCEL);
  ExpectCleanExit();
  EXPECT_THAT(editor_.notices(), IsEmpty());
}

// The system reads a chunked answer that breaks off as a whole one; the file itself shows the cut.
TEST_F(LanguageDownload, AFileCutOffLeavesTheOneInUse) {
  constexpr char kInUse[] = "<l version='5.0' lastdate='2023'/>";
  create_directories(target_.parent_path());
  test::WriteBytes(target_, kInUse);
  for (const stand_in::Fault fault : {stand_in::Fault::kCutChunks, stand_in::Fault::kShortBody}) {
    test::Click(StartRequest({.body = kFetchedFile, .fault = fault}), IDOK);
    const std::wstring failure = L"Fail to download... (mts_lang_de_de.xml)";
    if (fault == stand_in::Fault::kCutChunks) {
      test::KeepScreenshot(test::WaitForWindow({.window_class = L"#32770", .text = failure}),
                           L"language-cut");
    }
    test::AnswerMessageBox(failure);
    ExpectCleanExit();
    EXPECT_EQ(test::ReadBytes(target_), kInUse);
  }
  EXPECT_EQ(FilesIn(target_.parent_path()), Texts{L"mts_lang_de_de.xml"});
  EXPECT_THAT(editor_.notices(), IsEmpty());
}

TEST_F(LanguageDownload, APlainAddressFromAnHttpsServiceIsRefusedAndNamed) {
  service_.Serve("/de.xml", {kFetchedFile});
  service_.Serve(stand_in::kLanguageListPath,
                 {platform::Narrow(stand_in::UpdateService::Url("/de.xml", stand_in::Way::kHttp)) +
                  "\r\n6.0,2024"});
  Start(L"-updater -type mts_lang_de_de");
  test::Click(test::WaitForWindow({.control = IDC_LANGUAGE_LINK}), IDOK);
  test::AnswerMessageBox(L"Fail to download... (mts_lang_de_de.xml)");
  ExpectCleanExit();
  EXPECT_FALSE(exists(target_));
  EXPECT_THAT(service_.Requests("/de.xml"), IsEmpty());
}

using Translation = AppTest;

TEST_F(Translation, ReachesTextsGeometryMenusAndNumbers) {
  fs::create_directories(product_ / "lang/de_de");
  test::WriteBytes(product_ / "lang/de_de/lang_de_de.xml", stand_in::EncipherLanguageFile(R"(
    <l language="de_de">
      <Dialogs><d id="10736">
        <c id="10766" text="Hinzufügen" left="308" top="150" width="99" height="30"/>
      </d></Dialogs>
      <Strings>
        <s id="10707" text="Grundmodule"/><s id="10712" text="%s %n"/><s id="10751" text="Fertig"/>
      </Strings>
      <Menus><m id="10755"><i id="10787" text="&amp;Beenden"/></m></Menus>
    </l>)"));
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, language::kChoiceMadeValue, L"1");
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, language::kChoiceCodeValue,
                      L"49016");
  Publish({{.name = "Fonts", .attributes = "size='1572864B'"}});

  const ui::WindowRef chooser = OpenChooser();
  EXPECT_EQ(test::TreeOutline(chooser.Item(IDC_AVAILABLE)), L"Grundmodule[Fonts]");
  EXPECT_EQ(chooser.Item(IDC_ADD).Text(), L"Hinzufügen");
  EXPECT_EQ(ui::Width(chooser.Item(IDC_ADD).ScreenRect()), 99);
  Pick(chooser, L"Fonts");
  EXPECT_SOON(chooser.Item(IDC_TOTAL_SIZE).Text(), L"(1,50 MB)");
  test::KeepScreenshot(chooser, L"chooser-german");
  test::Click(chooser, IDOK);

  const ui::WindowRef window = WaitForMainWindow();
  EXPECT_EQ(window.Text(), L"Velmo TesseloPDF Update Manager");
  EXPECT_EQ(WaitForStatuses(window, {L"Fertig"}), Texts{L"Fertig"});
  window.Send(kMsgGoToTray);
  // Only the translated item has this access key.
  ChooseFromTrayMenu('b');
  ExpectCleanExit();
}

}  // namespace
}  // namespace updater
