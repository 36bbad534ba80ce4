#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/win32/driver.h"
#include "tests/support/win32/item_views.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/screenshot.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/app/resources/ids.h"
#include "updater/product_names.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_places.h"

namespace updater {

using Texts = std::vector<std::wstring>;

inline constexpr wchar_t kInstallSucceededText[] =
    L"Updates have been installed successfully. Please click OK to quit.";
inline constexpr wchar_t kInstallFailedText[] = L"Fail to install. Please click OK to quit.";

// A module on the service's list. Its title is its name, and its package holds one setup program.
struct Offer {
  std::string name;
  std::string type = "basic";
  // Further attributes of its element, which override the usual ones.
  std::string attributes;
  // The setup program's name, which also steers it; by default the module's.
  std::string setup;
  std::string parameter;
  stand_in::Fault fault = stand_in::Fault::kNone;
  // Who signed the setup program.
  stand_in::Signer signer = stand_in::Signer::kPublisher;
  // Further files of its package.
  std::vector<stand_in::PackedFile> files;
};

// The real updater, installed beside an editor and worked through its windows. Each test finds
// the desktop as an updater needs it, and leaves it so: its shell runs and no updater holds the
// single instance's lock; a test that finds otherwise fails and says so.
class AppTest : public EngineTest {
 protected:
  AppTest();
  ~AppTest() override;

  void Publish(const std::vector<Offer>& offers,
               stand_in::Fault list_fault = stand_in::Fault::kNone);
  static std::string PackageOf(const Offer& offer);
  // Puts the partner's offer check where the installation would, in offer_check_folder_.
  void PlaceOfferCheck(stand_in::Signer signer = stand_in::Signer::kPartner);
  void RemoveOfferCheck();
  // Makes the stand-in program the one for ".htm" files, under the name "browser.exe".
  void InstallBrowser();
  // Lists the modules in "UpdaterInfo.xml" with an old version.
  void MarkInstalled(const std::vector<std::string>& names);

  // Starts an updater for the editor, with its version and window after the switches.
  test::Program Launch(const std::wstring& switches) const;
  // The same for the instance that the test is about.
  void Start(const std::wstring& switches) { program_.emplace(Launch(switches)); }
  // The instance ends without a crash, and leaves the way free for the next one.
  void ExpectCleanExit();

  // Runs the update check up to the chooser.
  ui::WindowRef OpenChooser();
  // Goes on through the chooser to the main window.
  ui::WindowRef Download(const Texts& titles);
  // Answers the file dialog of the install mode; gives the progress dialog.
  ui::WindowRef InstallFromDisk(const std::vector<Offer>& packages);
  // Waits for the automatic mode's icon and clicks it, until its dialog shows.
  ui::WindowRef OpenFromTray();

  const std::filesystem::path updater_ = product_ / "Tendmate.exe";
  // Where the temporary copy runs from.
  const std::filesystem::path copy_folder_ = temporary_ / "Velmo TesseloPDF Updater";
  const std::filesystem::path offer_check_folder_ = product_ / kOfferCheckFolder;
  std::optional<test::Program> program_;

 private:
  // Every process of Wine's would import the host's root certificates anew, unless this says that
  // it has been done. The tests need only the stand-in's authority.
  const platform::UniqueHandle roots_imported_{
      CreateSemaphoreW(nullptr, 1, 1, L"crypt32_root_semaphore")};
};

Texts TitlesOf(const std::vector<Offer>& offers);
ui::WindowRef WaitForMainWindow();
// The main window's status column, as soon as it is as expected, or when patience runs out or the
// window has gone.
Texts WaitForStatuses(ui::WindowRef main_window, const Texts& expected);
// Moves an item of the tree to the chosen list.
void Pick(ui::WindowRef chooser, const std::wstring& title);

bool HasTrayIcon();
// Waits for the icon and clicks it, again until the click shows: a left click brings an updater's
// window up, a right click opens the icon's menu.
void ClickTrayIcon(test::Mouse action = test::Mouse::kClick);
// The window of the open pop-up menu.
ui::WindowRef WaitForMenu();
// Types a command's access key into the icon's menu, opened by right clicks, again until the
// command has taken the icon away.
void ChooseFromTrayMenu(wchar_t key);

// The file names of the stand-in programs that have been started.
Texts StartedPrograms();
std::wstring UpdaterValue(const std::wstring& name);

}  // namespace updater
