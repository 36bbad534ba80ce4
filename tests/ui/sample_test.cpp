// The sample program, driven from outside as a user would.

#include <gtest/gtest.h>

#include "tests/support/places.h"
#include "tests/support/win32/driver.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/screenshot.h"
#include "tests/ui/sample_ids.h"

namespace {

std::filesystem::path SampleFile() { return test::BinFolder() / L"ui_sample.exe"; }

class Sample : public testing::Test {
 protected:
  HWND FocusedControl() const {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog_.handle(), nullptr), &thread);
    return thread.hwndFocus;
  }

  bool SwatchBecomes(COLORREF color) const {
    return test::WaitUntil(
        [&] { return test::Screenshot(dialog_.Item(IDC_SWATCH)).PixelAt(5, 5) == color; });
  }

  const test::Program program_{SampleFile()};
  const ui::WindowRef dialog_ =
      test::WaitForWindow({.window_class = SAMPLE_CLASS, .process = program_.id()});
};

TEST_F(Sample, RoutesCommandsAndEndsWithItsWholeResult) {
  EXPECT_EQ(dialog_.Item(IDC_STATUS).Text(), L"Grüß Gott");
  const auto fruits = dialog_.Item<ui::ComboBox>(IDC_FRUIT);
  EXPECT_EQ(test::Entries(fruits), (std::vector<std::wstring>{L"Apple", L"Pear"}));
  test::Choose(fruits, 1);
  EXPECT_EQ(test::WaitForText(dialog_.Item(IDC_STATUS), L"Pear"), L"Pear");
  test::KeepScreenshot(dialog_, L"ui-sample");

  dialog_.Item(IDC_NAME).SetText(L"1603");
  test::PressKey(dialog_.Item(IDC_NAME), VK_RETURN);
  EXPECT_EQ(program_.WaitForExit(), 1603u);
}

TEST_F(Sample, ASubclassedControlGetsItsOwnMessagesFirst) {
  EXPECT_TRUE(SwatchBecomes(RGB(255, 0, 0)));
  test::Click(dialog_, IDC_SWATCH);
  EXPECT_TRUE(SwatchBecomes(RGB(0, 0, 255)));
  EXPECT_EQ(dialog_.Item(IDC_STATUS).Text(), L"Grüß Gott");
}

TEST_F(Sample, TheHookSeesKeysAndADisabledCancelHoldsEscapeBack) {
  const ui::WindowRef name = dialog_.Item(IDC_NAME);
  for (const int key : {VK_F2, VK_ESCAPE, int{'5'}}) test::PressKey(name, key);
  EXPECT_TRUE(test::WaitUntil([&] { return !name.Text().empty(); }));
  for (const int key : {VK_F2, VK_ESCAPE}) test::PressKey(name, key);
  EXPECT_EQ(program_.WaitForExit(), DWORD{IDCANCEL});
}

TEST_F(Sample, TabLeadsIntoTheChildPageAndOutAgain) {
  const auto focused_id = [this] { return GetDlgCtrlID(FocusedControl()); };
  for (const int id :
       {IDC_NAME, IDC_FRUIT, IDC_SWATCH, IDC_WORK, IDOK, IDCANCEL, IDC_PAGE_CHECK, IDC_NAME}) {
    ASSERT_EQ(test::WaitForValue(focused_id, id), id);
    test::PressKey(ui::WindowRef(FocusedControl()), VK_TAB);
  }
}

TEST_F(Sample, JoiningAWorkerThatSendsToTheDialogDoesNotHang) {
  test::Click(dialog_, IDC_WORK);
  ASSERT_EQ(test::WaitForText(dialog_.Item(IDC_STATUS), L"Working"), L"Working");
  test::Click(dialog_, IDOK);
  EXPECT_EQ(program_.WaitForExit(), 7u);
}

TEST(HiddenSample, RunsUnseenAndEndsOnASentMessage) {
  const test::Program program(SampleFile(), L"hidden");
  const ui::WindowRef dialog = test::WaitForWindow(
      {.window_class = SAMPLE_CLASS, .text = L"Gott", .process = program.id(), .visible = false});
  // A queued key is only handled by the modal loop, so by then the dialog would have been shown.
  test::PressKey(dialog, VK_F2);
  ASSERT_TRUE(test::WaitUntil([&] { return !dialog.Item(IDCANCEL).IsEnabled(); }));
  EXPECT_FALSE(dialog.IsVisible());
  dialog.Send(WM_COMMAND, IDOK);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
