// Drives the real Pactview through its windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "testbed/update_service/packages.h"
#include "testbed/update_service/update_service.h"
#include "tests/support/language_cipher.h"
#include "tests/support/places.h"
#include "tests/support/win32/driver.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/screenshot.h"
#include "tests/support/win32/short_path.h"
#include "viewer/win32/filter_registration.h"
#include "viewer/win32/resource_ids.h"

namespace {

namespace fs = std::filesystem;
using platform::RegistryKey;
using test::Click;
using ui::WindowRef;

// A switch in the program's own path must not count.
const fs::path kProduct = "C:\\A -regsvrDll -lang";
const fs::path kFilterFolder = kProduct / "Velmo PDF IFilter";
const fs::path kViewer = kProduct / "Viewer" / "Pactview.exe";
const fs::path kBrowserLog = "C:\\browser.log";
const std::wstring kPreferences =
    LR"(Software\Velmo Software\Velmo TesseloPDF 6.0\Preferences\ZRSetting)";
const std::wstring kBrowserKey = LR"(CLSID\{8856F961-340A-11D0-A96B-00C04FD705A2}\InprocServer32)";
// Where the package records the installation for the machine.
const std::wstring kInstallationKey = LR"(SOFTWARE\Velmo Software\Velmo TesseloPDF)";
// Rights for the filter's folder that let users change it. Wine shows only what everyone may do.
constexpr wchar_t kOwnedByUsers[] = L"O:BUG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
constexpr wchar_t kWritableByUsers[] =
    L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1201bf;;;BU)";
constexpr wchar_t kWritableByEveryone[] =
    L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1201bf;;;WD)";
using test::kAdministratorsOnlyRights;
using test::SystemKeepsRights;

void RecordInstallation(const std::optional<fs::path>& folder) {
  if (!folder) {
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kInstallationKey.c_str(), KEY_WOW64_32KEY, 0);
    return;
  }
  RegistryKey::Create(HKEY_LOCAL_MACHINE, kInstallationKey, KEY_WRITE | KEY_WOW64_32KEY)
      .WriteString(L"InstallPath", platform::WithTrailingBackslash(folder->native()));
}

// A new folder in the place of anything that had the name, with those rights from its creation,
// and given them once more, which Wine shows in full.
void ReplaceFolder(const fs::path& folder, const wchar_t* rights) {
  fs::remove_all(folder);
  fs::create_directories(folder.parent_path());
  EXPECT_TRUE(test::MakeFolder(folder, rights) && test::GiveRights(folder, rights)) << folder;
}

void Install(const fs::path& built, const fs::path& target) {
  fs::create_directories(target.parent_path());
  fs::copy_file(built.is_absolute() ? built : test::BinFolder() / built, target,
                fs::copy_options::overwrite_existing);
}

// The stand-in filter, signed by `signer`, or nothing. On 64-bit Windows the filter that Pactview
// registers is the x64 build, whatever Pactview's own.
void InstallFilter(const fs::path& target, std::optional<stand_in::Signer> signer) {
  fs::remove(target);
  fs::remove(target.parent_path() / "registered");
  if (!signer) return;
  fs::create_directories(target.parent_path());
  test::WriteBytes(
      target,
      stand_in::Sign(test::ReadBytes(test::X64BinFolder() / "standin_filter.dll"), *signer));
}

void UseBrowser(const std::wstring& library) {
  RegistryKey::Create(HKEY_CLASSES_ROOT, kBrowserKey).WriteString(nullptr, library);
}

std::wstring WriteLanguageFile(const std::string& xml) {
  test::WriteBytes("C:\\lang_de_de.xml", test::Enciphered(xml));
  return LR"(-lang "C:\lang_de_de.xml")";
}

std::string AllowPrintBytes() {
  char bytes[8];
  DWORD size = sizeof(bytes);
  const auto key = RegistryKey::Open(HKEY_CURRENT_USER, kPreferences);
  const bool read = RegQueryValueExW(key.get(), L"bAllowPrint", nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(bytes), &size) == ERROR_SUCCESS;
  return {bytes, read ? size : 0};
}

struct Viewer {
  explicit Viewer(const std::wstring& arguments = L"") : program(kViewer, arguments) {}

  WindowRef Decline() const {
    dialog.Post(WM_CLOSE);
    return test::WaitForWindow({.window_class = L"#32770", .process = program.id()});
  }

  std::optional<DWORD> Quit() const {
    Click(Decline(), IDCANCEL);
    return program.WaitForExit();
  }

  const test::Program program;
  const WindowRef dialog = test::WaitForWindow({.window_class = L"VELMO_ULA"});
  const WindowRef page{FindWindowExW(dialog.handle(), nullptr, L"#32770", nullptr)};
};

class Pactview : public testing::Test {
 protected:
  void SetUp() override {
    fs::current_path("C:\\");
    fs::remove(kBrowserLog);
    fs::remove(kFilterFolder / "registered");
    UseBrowser(test::BinFolder() / "standin_browser.dll");
    RegDeleteTreeW(HKEY_CURRENT_USER, kPreferences.c_str());
  }

  static void SetUpTestSuite() {
    ReplaceFolder(kProduct, kAdministratorsOnlyRights);
    Install("Pactview.exe", kViewer);
    fs::create_directories(kProduct / "license");
    test::WriteBytes(kProduct / "license" / "license.htm", "<p>The terms.</p>");
    RecordInstallation(kProduct);
    ReplaceFolder(kFilterFolder, kAdministratorsOnlyRights);
    InstallFilter(kFilter, stand_in::Signer::kPublisher);
  }

  static inline const fs::path kFilter = kFilterFolder / "Pagesift_x64.dll";
  stand_in::UpdateService service_;
};

TEST_F(Pactview, AcceptingRegistersTheFilterAndExitsWithOne) {
  // Programs of this name in the current folder must not be started.
  Install("standin_filter.dll", kFilterFolder / "regsvr32.exe");
  const Viewer viewer;
  EXPECT_EQ(viewer.dialog.Text(), L"Velmo TesseloPDF - EULA");
  EXPECT_FALSE(viewer.dialog.Style() & WS_VSCROLL);
  EXPECT_TRUE(viewer.page.Item<ui::Button>(IDC_ACCEPT).IsChecked());

  Click(viewer.page, IDC_DECLINE);
  EXPECT_FALSE(viewer.dialog.Item(IDOK).IsEnabled());
  viewer.dialog.Send(WM_COMMAND, IDOK);
  Click(viewer.page, IDC_ACCEPT);
  EXPECT_FALSE(fs::exists(kFilterFolder / "registered"));

  Click(viewer.dialog, IDOK);
  EXPECT_EQ(viewer.program.WaitForExit(), 1u);
  // The registration may end in another process, so the record may be written after the exit.
  EXPECT_SOON(platform::ReadWholeFile(kFilterFolder / "registered").value_or(""),
              "x64\n" + kFilter.string());
  EXPECT_EQ(test::ReadBytes(kBrowserLog),
            "Navigate " + kProduct.string() + "\\license\\license.htm\nStop\nClose\nReleased\n");
  EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kPreferences));
}

TEST_F(Pactview, AsksBeforeQuittingAndThenExitsWithZero) {
  test::WriteBytes("C:\\terms.htm", "<p>Be <b>kind</b>.</p>");
  const Viewer viewer(LR"(-license "C:\terms.htm")");
  const WindowRef view = viewer.page.Item(IDC_HTML_VIEW);
  EXPECT_EQ(view.Item(1).Text(), L"Be kind.\r\n\r\n");
  EXPECT_EQ(ui::Width(view.Item(1).ScreenRect()), ui::Width(view.ScreenRect()));

  const WindowRef question = viewer.Decline();
  EXPECT_EQ(question.Text(), L"Decline License Agreement");
  test::KeepScreenshot(question, L"viewer-decline");
  Click(question, IDOK);
  ASSERT_TRUE(test::WaitUntilClosed(question));
  EXPECT_TRUE(viewer.dialog.IsEnabled());

  viewer.dialog.Send(WM_COMMAND, IDC_PRINT);
  EXPECT_EQ(AllowPrintBytes(), std::string("1\0", 2));
  EXPECT_EQ(viewer.Quit(), 0u);
  EXPECT_EQ(AllowPrintBytes(), std::string("0\0", 2));
  EXPECT_FALSE(fs::exists(kFilterFolder / "registered"));
}

// The control's page text, as the stand-in shows it.
std::wstring ShownText(const Viewer& viewer) {
  return viewer.page.Item(IDC_HTML_VIEW).Item(1).Text();
}

TEST_F(Pactview, ShowsTheLicenceDocumentAndNothingElse) {
  // A link of the document's, followed, leads nowhere: not to a folder, which would be shown as one
  // that lets its programs be run, nor anywhere else.
  test::WriteBytes("C:\\terms.htm", R"(<p>See <a href="C:\Windows">the folder</a>.</p>)");
  const Viewer viewer(LR"(-license "C:\terms.htm")");
  viewer.page.Item(IDC_HTML_VIEW).Item(1).Send(WM_LBUTTONDBLCLK);
  EXPECT_EQ(ShownText(viewer), L"See the folder.\r\n\r\n");
  EXPECT_EQ(viewer.Quit(), 0u);
  EXPECT_EQ(test::ReadBytes(kBrowserLog),
            "Navigate C:\\terms.htm\nRefused C:\\Windows\nStop\nClose\nReleased\n");

  // Nor is anything shown that is not a file.
  for (const wchar_t* license : {L"C:\\Windows", L"C:\\", L"NUL", L"C:\\missing.htm"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(license)));
    fs::remove(kBrowserLog);
    const Viewer empty(L"-license \"" + std::wstring(license) + L'"');
    EXPECT_EQ(ShownText(empty), L"");
    EXPECT_EQ(empty.Quit(), 0u);
    EXPECT_EQ(test::ReadBytes(kBrowserLog), "Stop\nClose\nReleased\n");
  }
}

// A desktop of its own whose window belongs to a process with the standard rights of this sign-in,
// as at the desktop of a user who works without elevation; this process keeps its full rights.
class LesserDesktop {
 public:
  LesserDesktop() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    const platform::UniqueHandle own(token);
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    HANDLE standard = nullptr;
    EXPECT_TRUE(GetTokenInformation(own.get(), TokenLinkedToken, &linked, sizeof(linked), &size));
    const platform::UniqueHandle linked_token(linked.LinkedToken);
    EXPECT_TRUE(DuplicateTokenEx(linked_token.get(), MAXIMUM_ALLOWED, nullptr,
                                 SecurityImpersonation, TokenPrimary, &standard));
    const platform::UniqueHandle standard_token(standard);
    EXPECT_EQ(Run(test::BinFolder() / "ask_for_desktop.exe", L"", standard_token.get()), 0u);
  }

  // Starts the program at the desktop, and gives its exit code; nothing, and the program ended,
  // when it has not ended in time.
  std::optional<DWORD> Run(const fs::path& program, const std::wstring& arguments,
                           HANDLE token = nullptr) const {
    std::wstring command = L'"' + program.native() + L"\" " + arguments;
    std::wstring desktop = L"WinSta0\\" + std::wstring(kName);
    STARTUPINFOW startup{.cb = sizeof(startup), .lpDesktop = desktop.data()};
    PROCESS_INFORMATION started{};
    const bool made =
        token ? CreateProcessAsUserW(token, program.c_str(), command.data(), nullptr, nullptr,
                                     FALSE, 0, nullptr, nullptr, &startup, &started)
              : CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started);
    if (!made) return std::nullopt;
    const platform::UniqueHandle thread(started.hThread);
    const platform::UniqueHandle process(started.hProcess);
    const auto limit = static_cast<DWORD>(test::kPatience.count());
    const std::optional<DWORD> code = platform::WaitForExitCode(process, limit);
    if (!code) TerminateProcess(process.get(), ERROR_TIMEOUT);
    return code;
  }

 private:
  static constexpr wchar_t kName[] = L"Lesser";
  const platform::UniqueResource<HDESK, CloseDesktop> desktop_{
      CreateDesktopW(kName, nullptr, nullptr, 0, GENERIC_ALL, nullptr)};
};

// Started as administrator there, the dialog is no administrator's window at that user's desktop:
// the work goes to the desktop's user, through the shell. Under Wine that shell runs elevated as
// this same user, as every process does, and would only start the dialog elevated again: the
// work is left undone, before any of the files that the command line names is opened. The
// registration is the elevated copy's work and is done there too.
TEST_F(Pactview, ShowsNothingAsAdministratorAtTheDesktopOfAUserWithFewerRights) {
  test::WriteBytes("C:\\terms.htm", "<p>Terms.</p>");
  const LesserDesktop desktop;
  EXPECT_EQ(desktop.Run(kViewer, LR"(-license "C:\terms.htm")"), 0u);
  EXPECT_FALSE(fs::exists(kBrowserLog));

  EXPECT_EQ(desktop.Run(kViewer, L"-regsvrDll"), 0u);
  EXPECT_SOON(fs::exists(kFilterFolder / "registered"), true);
}

TEST_F(Pactview, PaintsItsPicturesAndHostsWinesOwnControl) {
  UseBrowser(platform::GetSystemFolder() + L"\\ieframe.dll");
  const Viewer viewer;
  EXPECT_NE(GetWindow(viewer.page.Item(IDC_HTML_VIEW).handle(), GW_CHILD), nullptr);

  const auto shows = [&](int control, COLORREF color, size_t at_least) {
    return test::WaitUntil(
        [&] { return test::Screenshot(viewer.page.Item(control)).CountPixels(color) >= at_least; });
  };
  EXPECT_TRUE(shows(IDC_SIDE_IMAGE, RGB(0xDC, 0xEC, 0xF9), 5000));
  EXPECT_TRUE(shows(IDC_BANNER, RGB(0x16, 0x4E, 0x80), 100));
  EXPECT_EQ(viewer.Quit(), 0u);
}

TEST_F(Pactview, TakesTextsAndGeometryFromALanguageFile) {
  const Viewer viewer(WriteLanguageFile(R"(<Language>
      <Strings><S id="040003" text="Falsch"/><S id="40003" text="Weiter"/></Strings>
      <Dialogs>
        <D id="1101" text="Lizenz" left="0" top="0" width="900" height="1200">
          <Group><C id="2" text="Abbrechen" left="30" top="900" width="100" height="20"/></Group>
        </D>
        <D id="1102" text="Ablehnen?"/>
        <D id="1103"><C id="1007" text="Ich stimme zu"/></D>
      </Dialogs></Language>)"));
  const WindowRef cancel = viewer.dialog.Item(IDCANCEL);
  EXPECT_EQ(viewer.dialog.Text(), L"Lizenz");
  EXPECT_EQ(viewer.dialog.Item(IDOK).Text(), L"Weiter");
  EXPECT_EQ(viewer.page.Item(IDC_ACCEPT).Text(), L"Ich stimme zu");
  EXPECT_EQ(cancel.Text(), L"Abbrechen");
  const RECT place = cancel.RectInParent();
  EXPECT_EQ(std::tuple(place.left, place.top, place.right, place.bottom),
            std::tuple(30, 900, 130, 920));

  // That dialog is taller than the screen.
  EXPECT_TRUE(viewer.dialog.Style() & WS_VSCROLL);
  const auto scrolled_by = [&](int request) {
    viewer.dialog.Send(WM_VSCROLL, request);
    return place.top - cancel.RectInParent().top;
  };
  EXPECT_EQ(scrolled_by(SB_LINEUP), 0);
  const int line = scrolled_by(SB_LINEDOWN);
  const int bottom = scrolled_by(SB_PAGEDOWN);
  EXPECT_TRUE(line > 0 && bottom > line && bottom % line == 0) << line << ' ' << bottom;
  EXPECT_EQ(scrolled_by(SB_BOTTOM), bottom);
  EXPECT_EQ(scrolled_by(SB_TOP), 0);

  EXPECT_EQ(viewer.Decline().Text(), L"Ablehnen?");
}

TEST_F(Pactview, RegistersOnlyThePublishersFilterAndByItsPath) {
  using stand_in::Signer;
  // Where the tool would look for a library named without its folder.
  const fs::path on_path = "C:\\On Path";
  InstallFilter(on_path / kFilter.filename(), Signer::kPublisher);
  const std::wstring path = _wgetenv(L"PATH");
  SetEnvironmentVariableW(L"PATH", (on_path.native() + L';' + path).c_str());
  fs::current_path(on_path);

  const struct {
    const char* filter;
    std::optional<Signer> signer;
    bool registered;
  } cases[] = {
      {"the publisher's", Signer::kPublisher, true},
      {"the publisher's renewed", Signer::kRenewed, true},
      {"another maker's", Signer::kOther, false},
      {"the publisher's name from an unknown authority", Signer::kStranger, false},
      {"the publisher's name under a root that only the user trusts", Signer::kUserRooted, false},
      {"unsigned", Signer::kNobody, false},
      {"missing", std::nullopt, false},
  };
  for (const auto& [filter, signer, registered] : cases) {
    SCOPED_TRACE(filter);
    InstallFilter(kFilter, signer);
    EXPECT_EQ(test::Program(kViewer, L"-regsvrDll").WaitForExit(), 0u);
    // The record may come from the 64-bit tool after the viewer has ended.
    if (registered) {
      EXPECT_SOON(fs::exists(kFilterFolder / "registered"), true);
    } else {
      EXPECT_FALSE(fs::exists(kFilterFolder / "registered"));
    }
    EXPECT_FALSE(fs::exists(on_path / "registered"));
  }

  // With no publisher configured, nothing is registered.
  InstallFilter(kFilter, Signer::kPublisher);
  service_.Override(settings::kPublisherName, L"");
  EXPECT_EQ(test::Program(kViewer, L"-regsvrDll").WaitForExit(), 0u);
  EXPECT_FALSE(fs::exists(kFilterFolder / "registered"));

  SetEnvironmentVariableW(L"PATH", path.c_str());
  fs::current_path("C:\\");
}

// Variables that a user sets for the user's own programs, which the system gives to the user's
// elevated programs too: in the user's two keys, and so in this process, whose environment the
// registration copy inherits here.
class UsersVariables {
 public:
  struct Variable {
    const wchar_t* key;
    const wchar_t* name;
  };
  static constexpr Variable kSet[] = {
      {L"Environment", L"TESSELO_USERS_OWN"},
      {L"Volatile Environment", L"COR_ENABLE_PROFILING"},
      {L"Volatile Environment", L"COR_PROFILER_PATH"},
      {L"Volatile Environment", L"windir"},
  };
  static constexpr wchar_t kValue[] = L"C:\\Users\\Public\\planted";

  UsersVariables() {
    for (const auto& [key, name] : kSet) {
      const wchar_t* old = _wgetenv(name);
      saved_.emplace_back(name, old ? std::optional<std::wstring>(old) : std::nullopt);
      RegistryKey::Create(HKEY_CURRENT_USER, key).WriteString(name, kValue);
      SetEnvironmentVariableW(name, kValue);
    }
  }
  ~UsersVariables() {
    for (const auto& [key, name] : kSet) {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    }
    for (const auto& [name, old] : saved_) {
      SetEnvironmentVariableW(name.c_str(), old ? old->c_str() : nullptr);
    }
  }

 private:
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// The variables that the filter's registration saw, by their names in upper case.
std::map<std::string, std::string> RegistrationsVariables() {
  std::map<std::string, std::string> variables;
  std::istringstream lines(platform::ReadWholeFile(kFilterFolder / "environment").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=', 1);
    if (equals == line.npos) continue;
    std::string name = line.substr(0, equals);
    std::ranges::transform(name, name.begin(), [](char c) { return std::toupper(c); });
    variables[name] = line.substr(equals + 1);
  }
  return variables;
}

TEST_F(Pactview, TheRegistrationToolGetsTheMachinesEnvironment) {
  std::map<std::string, std::string> variables;
  {
    const UsersVariables planted;
    EXPECT_EQ(test::Program(kViewer, L"-regsvrDll").WaitForExit(), 0u);
    EXPECT_SOON(fs::exists(kFilterFolder / "registered"), true);
    variables = RegistrationsVariables();
  }
  for (const char* name : {"TESSELO_USERS_OWN", "COR_ENABLE_PROFILING", "COR_PROFILER_PATH"}) {
    EXPECT_FALSE(variables.contains(name)) << name;
  }
  const std::string system_folder = platform::Narrow(platform::GetSystemFolder());
  // The machine's value of a variable that the user set too.
  EXPECT_EQ(_stricmp(variables["WINDIR"].c_str(),
                     system_folder.substr(0, system_folder.rfind('\\')).c_str()),
            0)
      << variables["WINDIR"];
  EXPECT_TRUE(variables.contains("PATH"));
}

// The installation may record its folder in short (8.3) names, and the viewer may be started by
// them; either way it is the installed one.
TEST_F(Pactview, RegistersWhereShortNamesStandForTheInstalledFolders) {
  const fs::path short_product = test::ShortForm(kProduct);
  const fs::path short_viewer = test::ShortForm(kViewer);
  for (const auto& [recorded, viewer] : {std::pair{short_product, kViewer},
                                         {kProduct, short_viewer},
                                         {short_product, short_viewer}}) {
    SCOPED_TRACE(recorded.string() + " " + viewer.string());
    RecordInstallation(recorded);
    EXPECT_EQ(test::Program(viewer, L"-regsvrDll").WaitForExit(), 0u);
    EXPECT_SOON(fs::exists(kFilterFolder / "registered"), true);
    fs::remove(kFilterFolder / "registered");
  }
  RecordInstallation(kProduct);
}

// What the registration runs once the filter has passed.
TEST(FilterRegistration, TheSystemsToolRegistersTheBuildForThisWindows) {
  const fs::path filter = fs::path("C:\\Tool test") / viewer::FilterFileName();
  InstallFilter(filter, stand_in::Signer::kPublisher);
  viewer::RunRegistrationTool(filter);
  // Windows is 64-bit, so the filter is the x64 one, registered by the 64-bit regsvr32. That may be
  // another process than the one awaited, and the record exists before it is written.
  const fs::path registered = filter.parent_path() / "registered";
  EXPECT_SOON(platform::ReadWholeFile(registered).value_or(""), "x64\n" + filter.string());
  fs::remove_all(filter.parent_path());
}

TEST_F(Pactview, RegistersOnlyTheInstalledFilterFromTheInstalledProgram) {
  // A copy of the viewer and of the filter in a folder that the user chose, such as a user's own.
  const fs::path elsewhere = "C:\\Elsewhere";
  const fs::path copied_viewer = elsewhere / "Viewer" / "Pactview.exe";
  Install("Pactview.exe", copied_viewer);
  ReplaceFolder(elsewhere / "Velmo PDF IFilter", kAdministratorsOnlyRights);
  InstallFilter(elsewhere / "Velmo PDF IFilter" / kFilter.filename(), stand_in::Signer::kPublisher);
  // True when the filter was registered. The record may come from the 64-bit tool after the
  // viewer has ended, so it is awaited where it is expected.
  const auto registers = [&](const fs::path& viewer, bool expected) {
    EXPECT_EQ(test::Program(viewer, L"-regsvrDll").WaitForExit(), 0u);
    const bool registered =
        expected ? test::WaitUntil([] { return fs::exists(kFilterFolder / "registered"); })
                 : fs::exists(kFilterFolder / "registered");
    EXPECT_FALSE(fs::exists(elsewhere / "Velmo PDF IFilter" / "registered"));
    fs::remove(kFilterFolder / "registered");
    return registered;
  };
  EXPECT_FALSE(registers(copied_viewer, false));
  EXPECT_TRUE(registers(kViewer, true));
  RecordInstallation(elsewhere / "Other");
  EXPECT_FALSE(registers(kViewer, false));
  EXPECT_FALSE(registers(copied_viewer, false));
  RecordInstallation(std::nullopt);
  EXPECT_FALSE(registers(kViewer, false));
  RecordInstallation(kProduct);

  // The filter's folder must be one that only administrators and the system can change.
  const struct {
    const wchar_t* rights;
    bool registered;
    bool shown_by_wine;
  } cases[] = {
      {kOwnedByUsers, false, false},
      {kWritableByUsers, false, false},
      {kWritableByEveryone, false, true},
      {kAdministratorsOnlyRights, true, true},
  };
  for (const auto& [rights, registered, shown_by_wine] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(rights)));
    ReplaceFolder(kFilterFolder, rights);
    InstallFilter(kFilter, stand_in::Signer::kPublisher);
    const bool was_registered = registers(kViewer, registered);
    if (shown_by_wine || SystemKeepsRights()) {
      EXPECT_EQ(was_registered, registered);
    }
  }

  // And the filter itself, which others could write in place once it is registered.
  ASSERT_TRUE(test::GiveRights(kFilter, kWritableByEveryone));
  EXPECT_FALSE(registers(kViewer, false));
  InstallFilter(kFilter, stand_in::Signer::kPublisher);
  EXPECT_TRUE(registers(kViewer, true));

  // And so must every folder above it: one that others could change, they could rename away.
  const fs::path product_with_other_rights = "C:\\Other rights";
  ReplaceFolder(product_with_other_rights, kWritableByEveryone);
  ReplaceFolder(product_with_other_rights / "Velmo PDF IFilter", kAdministratorsOnlyRights);
  InstallFilter(product_with_other_rights / "Velmo PDF IFilter" / kFilter.filename(),
                stand_in::Signer::kPublisher);
  Install("Pactview.exe", product_with_other_rights / "Viewer" / "Pactview.exe");
  RecordInstallation(product_with_other_rights);
  EXPECT_EQ(test::Program(product_with_other_rights / "Viewer" / "Pactview.exe", L"-regsvrDll")
                .WaitForExit(),
            0u);
  EXPECT_FALSE(fs::exists(product_with_other_rights / "Velmo PDF IFilter" / "registered"));
  RecordInstallation(kProduct);
  fs::remove_all(product_with_other_rights);

  // The filter must be a file of its own, not another name of one elsewhere.
  fs::remove(kFilter);
  ASSERT_TRUE(CreateHardLinkW(
      kFilter.c_str(), (elsewhere / "Velmo PDF IFilter" / kFilter.filename()).c_str(), nullptr));
  EXPECT_FALSE(registers(kViewer, false));
  InstallFilter(kFilter, stand_in::Signer::kPublisher);
  fs::remove_all(elsewhere);
}

}  // namespace
