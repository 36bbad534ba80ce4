#include "tests/updater_app/app_fixture.h"

#include <dlgs.h>

#include <algorithm>

#include "platform/text.h"
#include "updater/app/partner_offers.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

constexpr int kStatusColumn = 3;

// Wine's notification area is a window of its own, with a child for each icon.
ui::WindowRef TrayIconWindow() {
  const ui::WindowRef area = test::FindTopWindow({.window_class = L"__winex11_standalone_tray"});
  return ui::WindowRef(GetWindow(area.handle(), GW_CHILD));
}

}  // namespace

AppTest::AppTest() {
  InstallUpdater();
  test::WriteBytes(product_ / kEditorProgram, "");
}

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

std::string AppTest::PackageOf(const Offer& offer) {
  const std::string program = (offer.setup.empty() ? offer.name : offer.setup) + ".exe";
  return stand_in::PackUpdate({{program, offer.parameter, stand_in::SetupProgram(offer.signer)}},
                              offer.files);
}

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
  WriteRegistryString(HKEY_CLASSES_ROOT, L"StandInPage\\shell\\open\\command", L"",
                      L'"' + browser.native() + L"\" -new \"%1\" -dropped");
}

void AppTest::MarkInstalled(const std::vector<std::string>& names) {
  std::string list = "<updater_info>";
  for (const std::string& name : names) list += "<module name='" + name + "' version='1.0'/>";
  test::WriteBytes(product_ / "UpdaterInfo.xml", list + "</updater_info>");
}

test::Program AppTest::Launch(const std::wstring& switches) const {
  return test::Program(updater_, switches + L" -version 6.0.3.0514 -hwnd " +
                                     std::to_wstring(HandleToLong(editor_.handle())));
}

void AppTest::ExpectCleanExit() {
  EXPECT_EQ(program_->WaitForExit(), 0u);
  program_.reset();
  EXPECT_FALSE(platform::UniqueHandle(OpenMutexW(SYNCHRONIZE, FALSE, L"Velmo TesseloPDF Update")));
  EXPECT_SOON(HasTrayIcon(), false);
}

ui::WindowRef AppTest::OpenChooser() {
  Start(L"-updater -type \"Update List\"");
  return test::WaitForWindow({.control = IDC_AVAILABLE});
}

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
  const ui::WindowRef name = files.Item(cmb13).Exists() ? files.Item(cmb13) : files.Item(edt1);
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
  return test::WaitForValue([&] { return test::ListViewColumn(list, kStatusColumn); }, expected);
}

void Pick(ui::WindowRef chooser, const std::wstring& title) {
  test::ClickTreeItem(chooser.Item(IDC_AVAILABLE), title, test::Mouse::kDoubleClick);
  EXPECT_SOON(std::ranges::count(test::Entries(chooser.Item<ui::ListBox>(IDC_CHOSEN)), title), 1);
}

bool HasTrayIcon() { return TrayIconWindow().Exists(); }

void ClickTrayIcon(test::Mouse action) {
  if (!test::WaitUntil(HasTrayIcon)) throw std::runtime_error("there is no tray icon");
  test::ClickAt(TrayIconWindow(), {1, 1}, action);
}

ui::WindowRef WaitForMenu() { return test::WaitForWindow({.window_class = L"#32768"}); }

Texts StartedPrograms() {
  Texts names;
  for (const stand_in::SetupRun& run : stand_in::SetupRuns()) names.push_back(run.file_name);
  return names;
}

std::wstring UpdaterValue(const std::wstring& name) {
  return ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, name);
}

}  // namespace updater
