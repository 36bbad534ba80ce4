/*
 * Tests the dialog in which the user picks modules from a tree into a list before the download.
 * Open publishes the modules and brings the updater to this dialog; the tests then move entries
 * back and forth and compare the tree's outline, the chosen list, the texts and the enabled
 * buttons. The dialog belongs to another process and reacts in its own time, so the first check
 * after a click usually polls and the ones behind it read directly. A test leaves through Cancel
 * or goes on into the main window.
 */
#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::Signer;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The title overrides the usual one, so the tree and Pick know this module as "Editor 7" while its
// package is still named after the module. The last two attributes become the descriptions of the
// partner's offers.
const Offer kApplicationUpdate{
    .name = "Scrivo Updater exe",
    .type = "updater",
    .attributes = "title='Editor 7' supportGG='TRUE' GGChrome='A browser' GGToolbar='A toolbar'",
    .setup = "editor"};

class Chooser : public AppTest {
 protected:
  void Open(const std::vector<Offer>& offers) {
    Publish(offers);
    chooser_ = OpenChooser();
  }

  // Rows count from 0, and the rows behind a removed one move up.
  void Remove(int row) {
    test::Choose(chooser_.Item<ui::ListBox>(IDC_CHOSEN), row);
    test::Click(chooser_, IDC_REMOVE);
  }

  void Cancel() {
    test::Click(chooser_, IDCANCEL);
    ExpectCleanExit();
  }

  std::wstring Tree() const { return test::TreeOutline(chooser_.Item(IDC_AVAILABLE)); }
  Texts Chosen() const { return test::Entries(chooser_.Item<ui::ListBox>(IDC_CHOSEN)); }
  std::wstring Text(int id) const { return chooser_.Item(id).Text(); }
  bool IsEnabled(int id) const { return chooser_.Item(id).IsEnabled(); }

  // Takes one picture, so a caller that has just changed something has to repeat the call until
  // the tree is repainted.
  bool IsDrawnRed(const std::wstring& title) const {
    const ui::WindowRef tree = chooser_.Item(IDC_AVAILABLE);
    const RECT label = test::TreeItemRect(tree, title);
    const test::Screenshot picture(tree);
    // The margin keeps the window's border from shifting a neighbouring row in.
    for (int y = label.top + 4; y < label.bottom; ++y) {
      for (int x = label.left; x < label.right; ++x) {
        const COLORREF pixel = picture.PixelAt(x, y);
        // One clearly red pixel is enough: (255, 0, 0) passes, while a blended edge such as (255,
        // 120, 120) does not.
        if (GetRValue(pixel) > 200 && GetGValue(pixel) < 60 && GetBValue(pixel) < 60) return true;
      }
    }
    return false;
  }

  ui::WindowRef chooser_;
};

TEST_F(Chooser, GroupsComeAndGoWithTheirModules) {
  Open({{.name = "Cloud", .type = "service", .attributes = "size='524288B'"},
        {.name = "Korean", .attributes = "parent='OCR' size='1048576B' isnew='true'"},
        {.name = "Polish", .attributes = "parent='OCR' size='unknown'"},
        {.name = "Spelling"},
        {.name = "Stray", .type = "other"}});
  // Stray is of a type that has no group, so it doesn't appear.
  EXPECT_EQ(Tree(), L"Basic Module[OCR[Korean, Polish], Spelling], Service Module[Cloud]");
  EXPECT_FALSE(IsEnabled(IDOK) || IsEnabled(IDC_REMOVE));
  EXPECT_SOON(IsDrawnRed(L"Korean"), true);
  EXPECT_FALSE(IsDrawnRed(L"Polish"));

  test::ClickTreeItem(chooser_.Item(IDC_AVAILABLE), L"Korean");
  EXPECT_SOON(Text(IDC_MODULE_SIZE), L"1.00MB");
  EXPECT_EQ(Text(IDC_DESCRIPTION), L"About Korean");
  EXPECT_SOON(IsDrawnRed(L"Korean"), true);
  test::KeepScreenshot(chooser_, L"chooser");

  // The selection moves on by itself, so the second click takes the next module.
  test::Click(chooser_, IDC_ADD);
  test::Click(chooser_, IDC_ADD);
  Pick(chooser_, L"Cloud");
  EXPECT_EQ(Chosen(), (Texts{L"Korean", L"Polish", L"Cloud"}));
  // Korean has 1048576 bytes and Cloud 524288, which makes 1.00 + 0.50 MB; Polish has no readable
  // size and adds nothing.
  EXPECT_SOON(Text(IDC_TOTAL_SIZE), L"(1.50 MB)");
  // Groups that have lost their last module are gone with it.
  EXPECT_EQ(Tree(), L"Basic Module[Spelling]");

  // Cloud at row 2 goes first, so Korean is still at row 0 for the second call and Polish stays
  // behind. The group made anew for Korean comes after Spelling, no longer before it.
  Remove(2);
  Remove(0);
  EXPECT_EQ(Tree(), L"Basic Module[Spelling, OCR[Korean]], Service Module[Cloud]");
  EXPECT_EQ(Text(IDC_DESCRIPTION), L"About Polish");
  // Polish is left and counts as 0, yet a list that isn't empty keeps the OK button enabled.
  EXPECT_EQ(Text(IDC_TOTAL_SIZE), L"(0.00 MB)");
  EXPECT_TRUE(IsEnabled(IDOK));
  Remove(0);
  EXPECT_FALSE(IsEnabled(IDOK) || IsEnabled(IDC_REMOVE));
  Cancel();
}

TEST_F(Chooser, KeepsTheApplicationUpdateAndAddOnsApart) {
  Open({{.name = "Spelling"}, kApplicationUpdate});
  EXPECT_EQ(Tree(), L"Basic Module[Spelling], Velmo TesseloPDF Update[Editor 7]");
  // Both orders are tried: whichever kind is chosen first has to shut out the other.
  for (const auto& [first, second] :
       {std::pair(L"Spelling", L"Editor 7"), std::pair(L"Editor 7", L"Spelling")}) {
    Pick(chooser_, first);
    // Clicked directly, because Pick would wait for an entry that must not come.
    test::ClickTreeItem(chooser_.Item(IDC_AVAILABLE), second, test::Mouse::kDoubleClick);
    // Keys queue behind the clicks, so this one shows that they have been handled.
    test::PressKey(chooser_.Item(IDC_AVAILABLE), VK_HOME);
    EXPECT_SOON(Text(IDC_DESCRIPTION), L"");
    EXPECT_FALSE(IsEnabled(IDC_ADD));
    EXPECT_EQ(Chosen(), Texts{first});
    // Empties the list, so that the next round starts with both kinds open again.
    Remove(0);
  }
  Cancel();
}

TEST_F(Chooser, OffersFollowTheApplicationUpdateToItsInstaller) {
  PlaceOfferCheck();
  // Elevated, the offer check would load these if it ran where its files lie.
  test::WriteBytes(offer_check_folder_ / "version.dll", stand_in::SetupProgram(Signer::kNobody));
  Open({kApplicationUpdate});
  const Texts with_offers = {L"Editor 7", L"Google Chrome", L"Google Toolbar"};
  Pick(chooser_, L"Editor 7");
  EXPECT_SOON(Chosen(), with_offers);
  // Finding out about the offers must leave no values of the check behind in the registry.
  EXPECT_EQ(UpdaterValue(L"IsChrome") + UpdaterValue(L"IsToolbar"), L"");
  test::Choose(chooser_.Item<ui::ListBox>(IDC_CHOSEN), 2);
  EXPECT_EQ(Text(IDC_DESCRIPTION), L"A toolbar");
  EXPECT_EQ(Text(IDC_MODULE_SIZE), L"0");
  test::KeepScreenshot(chooser_, L"chooser-offers");

  // Removing the application's update takes both offers along, and picking it again brings them
  // back.
  Remove(0);
  EXPECT_THAT(Chosen(), IsEmpty());
  Pick(chooser_, L"Editor 7");
  EXPECT_SOON(Chosen(), with_offers);
  // Row 1 is the browser's offer, so the setup must get the toolbar's switch and not the
  // browser's.
  Remove(1);
  test::Click(chooser_, IDOK);

  const ui::WindowRef window = WaitForMainWindow();
  EXPECT_EQ(WaitForStatuses(window, {L"Completed"}), Texts{L"Completed"});
  test::Click(window, IDC_ACTION);
  ExpectCleanExit();
  // The update was picked twice, but the offer check ran once. Fatal, since entries 0 and 1 are
  // read below.
  ASSERT_EQ(StartedPrograms(), (Texts{L"Checkupdate.exe", L"editor.exe"}));
  const stand_in::SetupPlace check = stand_in::SetupPlaces()[0];
  EXPECT_EQ(check.files, (Texts{L"Checkupdate.exe", L"gcapi_dll.dll", L"gtapi_signed.dll"}));
  // In a folder of the elevated step's own, which also keeps its temporary files.
  EXPECT_EQ(fs::path(check.folder).parent_path().parent_path(), fs::path(StagingRootPath()));
  // If the check ran in root/a/b, its temporary folder is root/a/c: both lie in the same folder
  // below the staging root.
  EXPECT_EQ(fs::path(check.temporary_folder).parent_path(), fs::path(check.folder).parent_path());
  EXPECT_EQ(check.working_folder, check.folder);
  EXPECT_THAT(stand_in::SetupRuns()[1].parameters,
              AllOf(HasSubstr(L"/GoogleTool"), Not(HasSubstr(L"/GoogleChrome"))));
  RemoveOfferCheck();
}

TEST_F(Chooser, AnOfferCheckWithAForeignFileIsNotRun) {
  // One round spoils the program itself, the other a library beside it; either has to stop the
  // check.
  for (const char* foreign : {"Checkupdate.exe", "gtapi_signed.dll"}) {
    PlaceOfferCheck();
    test::WriteBytes(offer_check_folder_ / foreign, stand_in::SetupProgram(Signer::kOther));
    // A value that looks like the result of an earlier check must not bring up an offer either.
    WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"IsChrome", L"1");
    Open({kApplicationUpdate});
    Pick(chooser_, L"Editor 7");
    // The enabled button shows that the pick has been dealt with, so the list can then be read at
    // once.
    EXPECT_SOON(IsEnabled(IDOK), true);
    EXPECT_EQ(Chosen(), Texts{L"Editor 7"});
    Cancel();
  }
  EXPECT_THAT(StartedPrograms(), IsEmpty());
  RemoveOfferCheck();
}

}  // namespace
}  // namespace updater
