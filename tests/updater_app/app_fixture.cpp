#include "tests/updater_app/app_fixture.h"

#include <dlgs.h>

#include <algorithm>
#include <functional>

#include "platform/text.h"
#include "tests/support/win32/desktop_shell.h"
#include "updater/app/partner_offers.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

constexpr int kStatusColumn = 3;
// A named mutex lives as long as some process has a handle to it, so being able to open this name
// means that an instance still holds it. The checks here open it and don't create it, so they
// can't take the lock themselves.
constexpr wchar_t kInstanceLock[] = L"Velmo TesseloPDF Update";

// Wine's notification area is a window of its own, with a child for each icon.
ui::WindowRef TrayIconWindow() {
  // GW_CHILD gives the topmost child, so with several icons one of them stands for the tray. With
  // no child the handle is null.
  const ui::WindowRef area = test::FindTopWindow({.window_class = L"__winex11_standalone_tray"});
  return ui::WindowRef(GetWindow(area.handle(), GW_CHILD));
}

// Either window counts, because a left click on the icon brings up the dialog or the main window,
// depending on the updater's mode.
bool IsUpdaterWindowShown() {
  return test::FindTopWindow({.window_class = MAIN_WINDOW_CLASS}).Exists() ||
         test::FindTopWindow({.window_class = AUTO_UPDATE_CLASS}).Exists();
}

// Windows gives this class to pop-up menus of whatever program, and nothing here ties the match to
// the updater's process.
ui::WindowRef OpenMenu() { return test::FindTopWindow({.window_class = L"#32768"}); }
bool IsMenuOpen() { return OpenMenu().Exists(); }

// An updater that outlives its test's programs came from elsewhere: from the desktop's shell, to
// which an updater gives its work when it takes the desktop for somebody else's.
void ExpectAFreeDesktop(const char* when) {
  // The failure is not fatal, so the search for leftover updaters still runs and both troubles get
  // reported.
  if (const std::string fault = test::DesktopShellFault(); !fault.empty()) {
    ADD_FAILURE() << when << ", " << fault << ": no updater window can come any more";
  }
  std::vector<test::RunningProcess> updaters;
  // The list is read anew at each try, so after a failed wait it holds the processes seen last.
  // The temporary handle is closed within the expression; kept open, it would itself keep the
  // mutex alive and the wait could not succeed.
  const bool free = test::WaitUntil([&] {
    updaters = test::FindProcesses({kUpdaterProgram, L"Velmo TesseloPDF Updater.exe"});
    return updaters.empty() &&
           !platform::UniqueHandle(OpenMutexW(SYNCHRONIZE, FALSE, kInstanceLock));
  });
  if (!free) {
    ADD_FAILURE() << when << ", the single instance's lock is held, and these updaters run: "
                  << test::Describe(updaters) << "; they are ended now";
    test::EndProcesses(updaters);
  }
}

}  // namespace

AppTest::AppTest() {
  ExpectAFreeDesktop("Before this test");
  InstallUpdater();
  // An empty file will do, as the tests need the editor's program to exist and not to run.
  test::WriteBytes(product_ / kEditorProgram, "");
}

AppTest::~AppTest() {
  // Members are destroyed after this body, so without the reset the check would run while program_
  // still held its instance.
  program_.reset();
  ExpectAFreeDesktop("After this test");
}

// Spaces in a name become underscores in its address: "Patch 7" is served at
// "/packages/Patch_7.vzip". Values go into the XML as they are, so they must hold no apostrophe,
// ampersand or "<". The package is served at its usual address even if the attributes name another
// url. The list comes last, when the packages that it names are in place.
void AppTest::Publish(const std::vector<Offer>& offers, stand_in::Fault list_fault) {
  std::string list = "<addons>";
  for (const Offer& offer : offers) {
    const std::string package = PackageOf(offer);
    std::string path = "/packages/" + offer.name + ".vzip";
    std::ranges::replace(path, ' ', '_');
    const std::wstring url = service_.Serve(path, {.body = package, .fault = offer.fault});
    list += "<addon result='true' version='7.0.0.1' name='" + offer.name + "' title='" +
            offer.name + "' description='About " + offer.name + "' module_type='" + offer.type +
            "' size='" + std::to_string(package.size()) + "B' url='" + platform::Narrow(url) +
            "' " + offer.attributes + "/>";
  }
  service_.Serve(stand_in::kUpdateListPath, {.body = list + "</addons>", .fault = list_fault});
}

// With a setup of "editor-wait" the program is "editor-wait.exe"; with none, the module "Fonts"
// gives "Fonts.exe". StartedPrograms reports these names.
std::string AppTest::PackageOf(const Offer& offer) {
  const std::string program = (offer.setup.empty() ? offer.name : offer.setup) + ".exe";
  return stand_in::PackUpdate({{program, offer.parameter, stand_in::SetupProgram(offer.signer)}},
                              offer.files);
}

// The files get the same content and signer. A test that wants one to differ overwrites it
// afterwards.
void AppTest::PlaceOfferCheck(stand_in::Signer signer) {
  fs::create_directories(offer_check_folder_);
  for (const wchar_t* name : kOfferCheckFiles) {
    test::WriteBytes(offer_check_folder_ / name, stand_in::SetupProgram(signer));
  }
}

void AppTest::RemoveOfferCheck() { fs::remove_all(offer_check_folder_); }

void AppTest::InstallBrowser() {
  const fs::path browser = root_ / "browser.exe";
  test::WriteBytes(browser, stand_in::SetupProgram());
  WriteRegistryString(HKEY_CLASSES_ROOT, L".htm", L"", L"StandInPage");
  // The link test expects -new before the address and nothing behind it, so -dropped shows that
  // the updater leaves out what follows %1.
  WriteRegistryString(HKEY_CLASSES_ROOT, L"StandInPage\\shell\\open\\command", L"",
                      L'"' + browser.native() + L"\" -new \"%1\" -dropped");
}

void AppTest::MarkInstalled(const std::vector<std::string>& names) {
  std::string list = "<updater_info>";
  for (const std::string& name : names) list += "<module name='" + name + "' version='1.0'/>";
  test::WriteBytes(product_ / "UpdaterInfo.xml", list + "</updater_info>");
}

// Window handles fit into 32 bits even in 64-bit processes, so HandleToLong loses nothing. The
// program is returned and not kept, which lets a test run a second instance beside program_.
test::Program AppTest::Launch(const std::wstring& switches) const {
  return test::Program(updater_, switches + L" -version 6.0.3.0514 -hwnd " +
                                     std::to_wstring(HandleToLong(editor_.handle())));
}

// Needs a started program_, and leaves it empty. The lock is tried once, as a process's handles
// are closed when it ends; the icon's window belongs to the desktop's shell and may go later, so
// that is polled.
void AppTest::ExpectCleanExit() {
  EXPECT_EQ(program_->WaitForExit(), 0u);
  program_.reset();
  EXPECT_FALSE(platform::UniqueHandle(OpenMutexW(SYNCHRONIZE, FALSE, kInstanceLock)));
  EXPECT_SOON(HasTrayIcon(), false);
}

ui::WindowRef AppTest::OpenChooser() {
  Start(L"-updater -type \"Update List\"");
  return test::WaitForWindow({.control = IDC_AVAILABLE});
}

// Returns as soon as the main window shows, while downloads may still run; WaitForStatuses waits
// for their end.
ui::WindowRef AppTest::Download(const Texts& titles) {
  const ui::WindowRef chooser = OpenChooser();
  for (const std::wstring& title : titles) Pick(chooser, title);
  test::Click(chooser, IDOK);
  return WaitForMainWindow();
}

ui::WindowRef AppTest::InstallFromDisk(const std::vector<Offer>& packages) {
  std::wstring names;
  for (const Offer& package : packages) {
    test::WriteBytes(root_ / (package.name + ".vzip"), PackageOf(package));
    names += L'"' + platform::Widen(package.name) + L".vzip\" ";
  }
  Start(L"-install");
  const ui::WindowRef files = test::WaitForWindow({.control = cmb1});
  // Depending on its style, the system's file dialog has a combo box or a plain edit field for the
  // name.
  const ui::WindowRef name = files.Item(cmb13).Exists() ? files.Item(cmb13) : files.Item(edt1);
  // Two rounds through the same field: the folder's path makes the dialog change to it, then the
  // quoted names, such as "A.vzip" "B.vzip", are found there.
  for (const std::wstring& entry : {root_.path().native(), names}) {
    name.SetText(entry);
    test::Click(files, IDOK);
  }
  return test::WaitForWindow({.control = IDC_PROGRESS_STATUS, .text = L"RestartNow"});
}

ui::WindowRef AppTest::OpenFromTray() {
  ClickTrayIcon();
  return test::WaitForWindow({.window_class = AUTO_UPDATE_CLASS});
}

Texts TitlesOf(const std::vector<Offer>& offers) {
  Texts titles;
  for (const Offer& offer : offers) titles.push_back(platform::Widen(offer.name));
  return titles;
}

ui::WindowRef WaitForMainWindow() {
  return test::WaitForWindow({.window_class = MAIN_WINDOW_CLASS});
}

Texts WaitForStatuses(ui::WindowRef main_window, const Texts& expected) {
  const ui::WindowRef list = main_window.Item(IDC_QUEUE);
  Texts last;
  // The outcome is dropped on purpose: callers compare the returned column, so a failure prints
  // what was really there. If the window goes, the last column read before that is returned. The
  // number of rows has to match as well.
  static_cast<void>(test::WaitUntil([&] {
    return !list.Exists() || (last = test::ListViewColumn(list, kStatusColumn)) == expected;
  }));
  return last;
}

void Pick(ui::WindowRef chooser, const std::wstring& title) {
  test::ClickTreeItem(chooser.Item(IDC_AVAILABLE), title, test::Mouse::kDoubleClick);
  // Exactly one entry is awaited, so a title that ends up in the list twice fails, as does one
  // that the chooser refuses.
  EXPECT_SOON(std::ranges::count(test::Entries(chooser.Item<ui::ListBox>(IDC_CHOSEN)), title), 1);
}

bool HasTrayIcon() { return TrayIconWindow().Exists(); }

namespace {

// Waits for the icon and clicks it, unless what the click is for has come about first: a click
// taken late must not be followed by one that finds no icon, or one more than was wanted.
void ClickTrayIconUnless(test::Mouse action, const std::function<bool()>& done) {
  bool is_done = false;
  std::string why_not;
  // The desktop's shell keeps the icons.
  if (!test::WaitUntil([&] {
        // The order counts: a result that is already there ends the wait before a missing icon or
        // a broken shell can be held against it. A reason that is not empty ends the wait too, so
        // an old one can't linger in why_not.
        return (is_done = done()) || HasTrayIcon() ||
               !(why_not = test::DesktopShellFault()).empty() ||
               !(why_not = test::WhyNothingCanCome()).empty();
      }) ||
      !why_not.empty()) {
    throw std::runtime_error("there is no tray icon" + (why_not.empty() ? "" : ": " + why_not));
  }
  if (!is_done) test::ClickAt(TrayIconWindow(), {1, 1}, action);
}

}  // namespace

// A window that has just gone to the tray may still be settling: Wine may then take the late news
// that it lost the focus for the foreground window losing it, and close the menu that the window
// has just opened, before any key reaches it.
void ClickTrayIcon(test::Mouse action) {
  // One condition serves twice: it ends the repeats, and it holds back a click whose forerunner
  // took effect late.
  const std::function<bool()> shown =
      action == test::Mouse::kRightClick ? IsMenuOpen : IsUpdaterWindowShown;
  if (!test::RepeatUntil([&] { ClickTrayIconUnless(action, shown); }, shown)) {
    throw std::runtime_error(action == test::Mouse::kRightClick
                                 ? "no menu opens"
                                 : "a click on the tray icon brings no window up");
  }
}

ui::WindowRef WaitForMenu() { return test::WaitForWindow({.window_class = L"#32768"}); }

void ChooseFromTrayMenu(wchar_t key) {
  const auto taken = [] { return !HasTrayIcon(); };
  const auto choose = [&] {
    // Another click on the icon would open a second menu over the first.
    if (!IsMenuOpen()) {
      ClickTrayIconUnless(test::Mouse::kRightClick, taken);
      // A short wait: if no menu comes within one interval, the next repeat clicks again.
      if (!test::WaitUntil([&] { return IsMenuOpen() || taken(); }, test::kRepeatInterval)) return;
    }
    // The menu is looked up again, as it may have closed since. The key is posted so that this
    // thread need not wait while the menu carries out the command.
    if (const ui::WindowRef menu = OpenMenu(); menu.Exists()) menu.Post(WM_CHAR, key);
  };
  if (!test::RepeatUntil(choose, taken)) {
    throw std::runtime_error("the tray menu's command does not take the icon away");
  }
  // An icon also vanishes when the shell that shows it dies, which would pass for a command that
  // worked.
  if (const std::string fault = test::DesktopShellFault(); !fault.empty()) {
    throw std::runtime_error("the tray icon went with the desktop's shell: " + fault);
  }
}

Texts StartedPrograms() {
  Texts names;
  for (const stand_in::SetupRun& run : stand_in::SetupRuns()) names.push_back(run.file_name);
  return names;
}

std::wstring UpdaterValue(const std::wstring& name) {
  return ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, name);
}

}  // namespace updater
