// Usage: updater_user FOLDER TITLE...
// Stands in for the person at the updater when there is no screen: picks the modules with those
// titles, installs them, and saves a picture of each window in the folder.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>

#include "tests/support/win32/driver.h"
#include "tests/support/win32/item_views.h"
#include "tests/support/win32/screenshot.h"
#include "updater/app/resources/ids.h"

namespace {

bool Install(const std::filesystem::path& pictures, std::span<wchar_t*> titles) {
  const ui::WindowRef chooser = test::WaitForWindow({.control = IDC_AVAILABLE});
  const auto chosen = chooser.Item<ui::ListBox>(IDC_CHOSEN);
  for (const wchar_t* title : titles) {
    const int before = chosen.Count();
    test::ClickTreeItem(chooser.Item(IDC_AVAILABLE), title, test::Mouse::kDoubleClick);
    if (!test::WaitUntil([&] { return chosen.Count() > before; })) return false;
  }
  test::SaveScreenshot(chooser, pictures / "updater-chooser.png");
  test::Click(chooser, IDOK);

  const ui::WindowRef window = test::WaitForWindow({.window_class = MAIN_WINDOW_CLASS});
  if (test::WaitForText(window.Item(IDC_ACTION), L"&OK") != L"&OK") return false;
  test::SaveScreenshot(window, pictures / "updater-window.png");
  test::Click(window, IDC_ACTION);
  return true;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  try {
    return count > 2 && Install(arguments[1], {arguments + 2, arguments + count}) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
