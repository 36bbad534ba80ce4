// Runs the real Polyforge from a real console, with a stand-in in the installer engine's place.
#include <aclapi.h>
#include <gmock/gmock.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "settings/product.h"
#include "tests/support/places.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/support/win32/short_path.h"

namespace {

namespace fs = std::filesystem;
using platform::RegistryKey;

const fs::path kRecord = "C:\\record.txt";
constexpr DWORD kExtractionFailed = 3;
constexpr WORD kPlainColour = FOREGROUND_BLUE | FOREGROUND_INTENSITY;
constexpr COORD kConsoleSize{200, 100};

const std::string kUsage =
    "\n\n<green>Usage:\n\n\n"
    "/help                   Show this help message.\n\n"
    "/extract <path>         Extract payloads to <path>. The path must exists. If <path> is not "
    "specified, current directory will be used.\n\n"
    "/uninstall              Uninstall.\n\n"
    "/repair                 Repair the installation.\n\n"
    "/lang <en|de|es|fr|zh-hk|it|jp|ko|nl|pt|ru|zh-tw|zh>\n"
    "                        Select installation language.\n\n"
    "/quiet                  Silent installation or uninstallation.\n\n"
    "/force                  Overwrite newer version.\n\n"
    "/clean                  Remove user data and all registry when uninstalling.\n\n"
    "/log <path>             Specifies the path to the log file. By default "
    "%temp%\\velmo_setup.log will be used.\n\n"
    "/shortcut               Create shortcuts on desktop. By default no shortcuts will be "
    "created.\n";

fs::path Engine() { return platform::GetSystemFolder() + L"\\msiexec.exe"; }

// Where the engine's stand-in finds its settings, which reach it whatever its environment.
RegistryKey StandIn() {
  return RegistryKey::Create(HKEY_CURRENT_USER, L"Software\\StandInInstaller");
}

fs::path PackageCache() {
  return platform::GetShellFolder(CSIDL_COMMON_APPDATA) + L"\\Package Cache";
}

// What Polyforge moved aside from the place of "Package Cache" and of the product's folder in it:
// each got its name followed by a dot and a number.
std::vector<fs::path> CachesAside() {
  std::vector<fs::path> aside;
  const fs::path folders[] = {
      PackageCache(), PackageCache() / (settings::kProductCode + std::wstring(L"v6.0.21.1021"))};
  for (const fs::path& place : folders) {
    if (!fs::is_directory(place.parent_path())) continue;
    for (const auto& entry : fs::directory_iterator(place.parent_path())) {
      if (entry.path().filename().wstring().starts_with(place.filename().wstring() + L".")) {
        aside.push_back(entry.path());
      }
    }
  }
  return aside;
}

void RemoveCaches() {
  std::vector<fs::path> folders = CachesAside();
  folders.push_back(PackageCache());
  for (const fs::path& folder : folders) {
    if (fs::is_directory(folder)) {
      for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
      }
    }
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder);
  }
}

std::wstring CacheFolder() {
  return (PackageCache() / settings::kProductCode).wstring() + L"v6.0.21.1021";
}

// What a folder's rights say: its owner, whether it takes entries from its parent, and the
// entries that allow, as SDDL names them.
struct Rights {
  std::string owner;
  bool is_protected;
  std::vector<std::string> allowed;

  bool operator==(const Rights&) const = default;
  friend void PrintTo(const Rights& rights, std::ostream* out) {
    *out << rights.owner << (rights.is_protected ? " protected" : " inheriting");
    for (const std::string& entry : rights.allowed) *out << " " << entry;
  }
};

std::string SidName(PSID sid) {
  wchar_t* text = nullptr;
  ConvertSidToStringSidW(sid, &text);
  const platform::UniqueLocalMemory<wchar_t> owned(text);
  return text ? platform::Narrow(text) : "?";
}

Rights ReadRights(const fs::path& folder) {
  const platform::UniqueFile handle(CreateFileW(folder.c_str(), READ_CONTROL,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, 0));
  PSID owner = nullptr;
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetSecurityInfo(handle.get(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &list, nullptr, &descriptor),
            ERROR_SUCCESS);
  const platform::UniqueLocalMemory<void> owned(descriptor);
  if (!descriptor) return {};

  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  Rights rights{SidName(owner), (control & SE_DACL_PROTECTED) != 0};
  for (DWORD i = 0; list && i < list->AceCount; ++i) {
    void* entry = nullptr;
    GetAce(list, i, &entry);
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    char text[64];
    snprintf(text, sizeof(text), "%s:0x%lx:%s",
             SidName(const_cast<DWORD*>(&allowed->SidStart)).c_str(), allowed->Mask,
             allowed->Header.AceFlags == (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) ? "OICI"
                                                                                      : "other");
    rights.allowed.push_back(text);
  }
  return rights;
}

void MakeFolder(const fs::path& folder, const wchar_t* rights) {
  SECURITY_ATTRIBUTES attributes{sizeof(attributes)};
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
      rights, SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr));
  const platform::UniqueLocalMemory<void> owned(attributes.lpSecurityDescriptor);
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), &attributes));
}

// Wine, for one, keeps no rights of files: it shows the same few entries for every one.
bool KeepsRightsOfFiles() {
  const test::ScratchFolder scratch;
  MakeFolder(scratch / "probe", L"D:P(A;OICI;FA;;;BA)");
  return ReadRights(scratch / "probe").allowed ==
         std::vector<std::string>{"S-1-5-32-544:0x1f01ff:OICI"};
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at; (at = text.find(what)) != text.npos;) text.replace(at, what.size(), with);
  return text;
}

// As the 32-bit Polyforge sees it.
void SetInstalled(bool installed) {
  const std::wstring key = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\)" +
                           std::wstring(settings::kProductCode);
  RegistryKey::Create(HKEY_LOCAL_MACHINE, key, KEY_WRITE | KEY_WOW64_32KEY);
  if (!installed) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), KEY_WOW64_32KEY, 0);
}

// The rows above the cursor, with "<red>" or "<green>" where a row's colour changes.
std::string ReadConsoleText(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(screen, &info);
  EXPECT_EQ(info.wAttributes, kPlainColour);

  std::wstring text;
  WORD previous = kPlainColour;
  for (SHORT y = 0; y < info.dwCursorPosition.Y; ++y) {
    std::wstring row(info.dwSize.X, L' ');
    WORD colour = 0;
    DWORD count = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), info.dwSize.X, {0, y}, &count);
    ReadConsoleOutputAttribute(screen, &colour, 1, {0, y}, &count);
    row.resize(row.find_last_not_of(L' ') + 1);
    if (!row.empty() && std::exchange(previous, colour) != colour) {
      text += colour == FOREGROUND_RED     ? L"<red>"
              : colour == FOREGROUND_GREEN ? L"<green>"
                                           : L"<?>";
    }
    text += row + L'\n';
  }
  return platform::Narrow(text);
}

struct Result {
  DWORD exit_code;
  std::string console;
  // What the engine was started with, with CACHE and TEMP for those folders; empty if it was not.
  std::string command;

  bool operator==(const Result&) const = default;
  friend void PrintTo(const Result& result, std::ostream* out) {
    *out << "exit code " << result.exit_code << "\n[" << result.console << "]\n" << result.command;
  }
};

class Polyforge : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // GoogleTest goes on writing to the C run time's handles, which stay as they are.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    StandIn().WriteString(L"Record", kRecord.wstring());
    // Wine would run its own engine, whatever the file holds.
    RegistryKey::Create(HKEY_CURRENT_USER, LR"(Software\Wine\DllOverrides)")
        .WriteString(L"*msiexec.exe", L"native");
  }

  void SetUp() override {
    fs::remove(Engine());
    fs::copy_file(test::BinFolder() / "standin_msiexec.exe", Engine());
    SetInstalled(false);
  }

  // Started in `folder`, or in this process's current folder.
  static Result Run(const std::wstring& options, DWORD engine_exit_code = 0,
                    const wchar_t* folder = nullptr) {
    const platform::UniqueFile screen(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                  FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, 0));
    DWORD count = 0;
    SetConsoleScreenBufferSize(screen.get(), kConsoleSize);
    FillConsoleOutputCharacterW(screen.get(), L' ', kConsoleSize.X * kConsoleSize.Y, {}, &count);
    SetConsoleCursorPosition(screen.get(), {});
    SetConsoleTextAttribute(screen.get(), kPlainColour);
    StandIn().WriteDword(L"ExitCode", engine_exit_code);
    fs::remove(kRecord);

    const auto process = platform::StartProcess(test::BinFolder() / "Polyforge.exe",
                                                L"Polyforge " + options, 0, folder);
    const DWORD exit_code = platform::WaitForExitCode(process).value();
    std::string command = platform::ReadWholeFile(kRecord).value_or("");
    command = Replaced(command, platform::Narrow(CacheFolder()), "CACHE");
    command = Replaced(command, platform::Narrow(platform::GetTempFolder()), "TEMP\\");
    return {exit_code, ReadConsoleText(screen.get()), command};
  }
};

TEST_F(Polyforge, GivesTheEngineItsCommandAndReportsTheResult) {
  const std::string package = R"( "CACHE\Setup.msi")";
  const std::string log = R"( /l*v "TEMP\velmo_setup.log")";
  const std::string defaults = " DESKTOP_SHORTCUT=0 WIN8TILE=1";
  const std::string install = "msiexec /i" + package + log + defaults;
  const std::string installing = "\n\n<green>Now installing, please wait...\n\n\n";
  const std::string repairing = "\n\n<green>Now repairing, please wait...\n\n\n";
  const std::string uninstalling = "\n\n<green>Now uninstalling, please wait...\n\n\n";
  const std::string no_log = "\n\n<red>Could not create the log file.\n";
  const struct {
    const wchar_t* options;
    bool installed;
    DWORD engine_exit_code;
    Result expected;
  } cases[] = {
      {L"", true, 0, {0, installing + "Setup finished.\n", install}},
      {L"/noshortcut /clean", false, 1603, {1603, installing + "<red>Setup failed.\n", install}},
      {L"/quiet /lang jp /force /shortcut",
       false,
       1641,
       {0, installing + "Setup finished, a restart has been initiated.\n",
        "msiexec /i" + package + " /qn /norestart" + log +
            R"( TRANSFORMS="CACHE\Transforms\ja.mst" REMOVENEWVERSION=1)"
            " DESKTOP_SHORTCUT=1 WIN8TILE=1"}},
      {L"/lang xx",
       false,
       0,
       {0,
        "\n\n<green>The specified language is not supported. Try to use the most suitable language."
        "\n\n\nNow installing, please wait...\n\n\nSetup finished.\n",
        install}},
      {L"/quiet /force",
       true,
       3010,
       {3010, repairing + "Repair finished, a restart is required to complete the install.\n",
        "msiexec /fomus" + package + " /qn /norestart" + log}},
      {L"/uninstall /repair /clean",
       true,
       1,
       {1, repairing + "<red>Repair failed.\n", "msiexec /fomus" + package + log + " CLEAN=1"}},
      {L"/uninstall /force",
       true,
       0,
       {0, uninstalling + "Uninstall finished.\n", "msiexec /x" + package + log}},
      {LR"(/log "C:/new logs/uninstall.log")",
       false,
       0,
       {0, installing + "Setup finished.\n",
        "msiexec /i" + package + R"( /l*v "C:/new logs/uninstall.log")" + defaults}},
      {LR"(/log "a.log" TRANSFORMS="evil.mst")", false, 0, {5, no_log}},
      {LR"(/log C:\windows\win.ini\a.log)", false, 0, {5, no_log}},
      {L"/help /extract", false, 0, {0, kUsage}},
      {L"/help /bogus", false, 0, {1, "\n\n<red>Command incorrect.\n" + kUsage}},
      {LR"(/uninstall /extract "C:\out put")",
       false,
       0,
       {0, "\n\n\n\n<green>Payloads have been successfully extracted to \"C:\\out put\"\n\n"}},
      {LR"(/extract C:\windows\win.ini)",
       false,
       0,
       {3, "\n\n<red>Can not extract files in the package.\n"}},
  };
  for (const auto& [options, installed, engine_exit_code, expected] : cases) {
    SCOPED_TRACE(platform::Narrow(options));
    SetInstalled(installed);
    EXPECT_EQ(Run(options, engine_exit_code), expected);
    if (!expected.command.empty()) {
      EXPECT_EQ(fs::exists(CacheFolder()), installed);
    }
  }
  EXPECT_TRUE(fs::is_directory("C:\\new logs"));
}

// The folder that Polyforge is started from may be a download folder that a standard user filled
// with libraries, which the engine, run as administrator, must not find there.
TEST_F(Polyforge, StartsTheEngineInTheSystemFolderWithTheLogInFull) {
  const fs::path downloads = "C:\\Downloads";
  const fs::path engine_folder = "C:\\engine folder.txt";
  fs::create_directories(downloads);
  StandIn().WriteString(L"FolderRecord", engine_folder.wstring());
  const Result result = Run(L"/log logs\\setup.log", 0, downloads.c_str());
  RegDeleteValueW(StandIn().get(), L"FolderRecord");
  EXPECT_EQ(result.exit_code, 0u);
  EXPECT_THAT(result.command, testing::HasSubstr(R"( /l*v "C:\Downloads\logs\setup.log")"));
  EXPECT_TRUE(fs::exists(downloads / "logs" / "setup.log"));
  EXPECT_EQ(platform::ReadWholeFile(engine_folder), platform::Narrow(platform::GetSystemFolder()));
  fs::remove_all(downloads);
  fs::remove(engine_folder);
}

TEST_F(Polyforge, FollowsTheSystemLanguage) {
  wchar_t name[5];
  swprintf(name, std::size(name), L"%04X", GetSystemDefaultUILanguage());
  const auto tags =
      RegistryKey::Create(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Classes\MIME\Database\Rfc1766)");
  tags.WriteString(name, L"de-de;German (Germany)");
  EXPECT_THAT(Run(L"").command, testing::HasSubstr(R"(\de.mst")"));
  tags.WriteString(name, L"de-de");
  EXPECT_THAT(Run(L"").command, testing::Not(testing::HasSubstr("TRANSFORMS")));
}

TEST_F(Polyforge, PassesEachPathAsOneArgument) {
  Run(LR"(/log C:\new logs\a.log /lang de)");
  const std::wstring command = platform::Widen(platform::ReadWholeFile(kRecord).value());
  int count = 0;
  const platform::UniqueLocalMemory<wchar_t*> arguments(
      CommandLineToArgvW(command.c_str(), &count));
  const std::vector<std::wstring> parsed(arguments.get(), arguments.get() + count);
  const auto log = std::ranges::find(parsed, L"/l*v");
  ASSERT_GE(std::distance(log, parsed.end()), 3);
  EXPECT_EQ(log[1], LR"(C:\new logs\a.log)");
  EXPECT_EQ(log[2], L"TRANSFORMS=" + CacheFolder() + LR"(\Transforms\de.mst)");
}

TEST_F(Polyforge, FailsWhenTheEngineCannotBeStarted) {
  const std::string failed = "\n\n<red>Setup failed.\n";
  // The system's limit of 32,767 characters counts the terminator. The log's path is as long as
  // needed, and still names C:\logs\a.log or C:\logs\ab.log, which can be made.
  const auto log_of_length = [](size_t length) {
    const std::wstring name = length % 2 ? L"\\a.log" : L"\\ab.log";
    std::wstring log = L"C:\\logs";
    while (log.size() + name.size() < length) log += L"\\.";
    return log + name;
  };
  const std::wstring shortest = log_of_length(13);
  ASSERT_EQ(shortest, L"C:\\logs\\a.log");
  Run(L"/log " + shortest);
  const size_t others = platform::ReadWholeFile(kRecord).value().size() - shortest.size();
  EXPECT_EQ(Run(L"/log " + log_of_length(32767 - others)),
            (Result{ERROR_FILENAME_EXCED_RANGE, failed}));
  EXPECT_EQ(Run(L"/log " + log_of_length(32766 - others)).exit_code, 0u);
  EXPECT_EQ(platform::ReadWholeFile(kRecord).value_or("").size(), 32766u);

  fs::remove(Engine());
  fs::create_directory(Engine());
  const Result result = Run(L"");
  EXPECT_NE(result.exit_code, 0u);
  EXPECT_EQ(result.console, failed);
  EXPECT_FALSE(fs::exists(CacheFolder()));
}

TEST_F(Polyforge, KeepsACacheThatOnlyAdministratorsChangeWithWhatOthersPutThere) {
  // Made by an earlier run, and then another product's package beside the product's folder.
  RemoveCaches();
  SetInstalled(true);
  EXPECT_EQ(Run(L"").exit_code, 0u);
  const fs::path other = PackageCache() / "other product" / "Setup.msi";
  fs::create_directory(other.parent_path());
  test::WriteBytes(other, "other");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(Run(L"").exit_code, 0u);
    EXPECT_GT(fs::file_size(CacheFolder() + L"\\Setup.msi"), 4096u);
    EXPECT_EQ(test::ReadBytes(other), "other");
    EXPECT_EQ(CachesAside(), std::vector<fs::path>{});
  }
  RemoveCaches();
}

TEST_F(Polyforge, MovesAsideACacheThatOthersMadeAndMakesItsOwn) {
  // Made first by a user, for everyone to change, with a package of the user's in the product's
  // place and another folder beside it.
  RemoveCaches();
  MakeFolder(PackageCache(), L"D:(A;OICI;FA;;;WD)");
  ASSERT_TRUE(test::GiveRights(PackageCache(), L"D:(A;OICI;FA;;;WD)"));
  fs::create_directories(CacheFolder());
  test::WriteBytes(CacheFolder() + L"\\Setup.msi", "planted");
  fs::create_directory(PackageCache() / "other product");
  SetInstalled(true);
  EXPECT_EQ(Run(L"").exit_code, 0u);
  EXPECT_GT(fs::file_size(CacheFolder() + L"\\Setup.msi"), 4096u);
  EXPECT_TRUE(fs::is_regular_file(CacheFolder() + L"\\Transforms\\de.mst"));
  EXPECT_FALSE(fs::exists(PackageCache() / "other product"));
  // Moved whole, and left as it was.
  const std::vector<fs::path> aside = CachesAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::ReadBytes(aside[0] / fs::path(CacheFolder()).filename() / "Setup.msi"),
            "planted");
  EXPECT_TRUE(fs::is_directory(aside[0] / "other product"));

  if (!KeepsRightsOfFiles()) GTEST_SKIP() << "The system keeps no rights of files";
  const Rights expected{
      "S-1-5-32-544",
      true,
      {"S-1-5-18:0x1f01ff:OICI", "S-1-5-32-544:0x1f01ff:OICI", "S-1-1-0:0x1200a9:OICI"}};
  EXPECT_EQ(ReadRights(PackageCache()), expected);
  EXPECT_EQ(ReadRights(CacheFolder()), expected);
}

TEST_F(Polyforge, MovesAsideWhatItCannotDelete) {
  // A read-only file in the old cache, a read-only file in the cache's place, and in the place of
  // "Package Cache": each is left as it is, and a new cache is made.
  const fs::path planted = CacheFolder() + L"\\planted.dll";
  SetInstalled(true);
  for (const fs::path& file : {planted, fs::path(CacheFolder()), PackageCache()}) {
    SCOPED_TRACE(file.string());
    RemoveCaches();
    fs::create_directories(file.parent_path());
    test::WriteBytes(file, "planted");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(Run(L"").exit_code, 0u);
    EXPECT_GT(fs::file_size(CacheFolder() + L"\\Setup.msi"), 4096u);
    EXPECT_FALSE(fs::exists(planted));
    std::vector<fs::path> kept;
    for (const fs::path& aside : CachesAside()) {
      if (!fs::is_directory(aside)) {
        kept.push_back(aside);
        continue;
      }
      for (const auto& entry : fs::recursive_directory_iterator(aside)) {
        if (entry.is_regular_file()) kept.push_back(entry.path());
      }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::ReadBytes(kept[0]), "planted");
  }
  RemoveCaches();
}

TEST_F(Polyforge, ReplacesAFileThatHasTheNameOfAPayload) {
  const test::ScratchFolder folder;
  test::WriteBytes(folder / "other.txt", "kept");
  fs::create_directory(folder / "out");
  ASSERT_TRUE(
      CreateHardLinkW((folder / "out/Setup.msi").c_str(), (folder / "other.txt").c_str(), nullptr));
  EXPECT_EQ(Run(L"/extract " + (folder / "out").wstring()).exit_code, 0u);
  // Not EXPECT_EQ: the package would be printed.
  EXPECT_TRUE(test::ReadBytes(folder / "other.txt") == "kept");
  EXPECT_GT(fs::file_size(folder / "out/Setup.msi"), 4096u);
}

// The engine opens its log by name as administrator. A name that is not one plain file that
// Polyforge can make and hold (a stream of a file, a device, a folder) would let it write through
// something that someone else made, so nothing is started.
TEST_F(Polyforge, RefusesALogThatItCannotMakeAndHold) {
  const test::ScratchFolder folder;
  const std::wstring full = folder.path().wstring();
  // A second name of someone else's file, whose stream the engine would write.
  test::WriteBytes(folder / "other.txt", "kept");
  ASSERT_TRUE(CreateHardLinkW((folder / "h.log").c_str(), (folder / "other.txt").c_str(), nullptr));
  fs::create_directory(folder / "logs");
  const Result refused{5, "\n\n<red>Could not create the log file.\n"};
  const std::wstring logs[] = {L"h.log::$DATA",
                               L"h.log:x",
                               full + L"\\h.log:x:$DATA",
                               L"NUL",
                               L"CON",
                               L"COM1.log",
                               L"logs\\nul.txt",
                               LR"(\\.\NUL)",
                               LR"(\\.\)" + full + L"\\new.log",
                               LR"(\\?\)" + full + L"\\new.log",
                               L"logs",
                               L"logs\\",
                               L"a?b.log"};
  for (const std::wstring& log : logs) {
    SCOPED_TRACE(platform::Narrow(log));
    EXPECT_EQ(Run(L"/log " + log, 0, full.c_str()), refused);
  }
  EXPECT_EQ(test::ReadBytes(folder / "other.txt"), "kept");
  std::vector<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().wstring());
  }
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"h.log", L"logs", L"other.txt"}));
  EXPECT_TRUE(fs::is_empty(folder / "logs"));
}

// An earlier log, or a second name of another file at the log's name, is replaced by a new file
// that Polyforge makes with rights of its own; the other file keeps what it had.
TEST_F(Polyforge, MakesTheLogAnewWithItsOwnRights) {
  const test::ScratchFolder folder;
  const fs::path log = folder / "setup.log";
  test::WriteBytes(folder / "other.txt", "kept");
  ASSERT_TRUE(CreateHardLinkW(log.c_str(), (folder / "other.txt").c_str(), nullptr));
  EXPECT_EQ(Run(L"/log " + log.wstring()).exit_code, 0u);
  EXPECT_EQ(test::ReadBytes(folder / "other.txt"), "kept");
  EXPECT_EQ(fs::hard_link_count(folder / "other.txt"), 1u);
  EXPECT_EQ(fs::hard_link_count(log), 1u);
  EXPECT_EQ(fs::file_size(log), 0u);

  if (!KeepsRightsOfFiles()) GTEST_SKIP() << "The system keeps no rights of files";
  const Rights expected{
      "S-1-5-32-544",
      true,
      {"S-1-5-18:0x1f01ff:other", "S-1-5-32-544:0x1f01ff:other", "S-1-5-32-545:0x120089:other"}};
  EXPECT_EQ(ReadRights(log), expected);
}

// The variables of a user's keys, which the system puts into the environment of the user's elevated
// programs, and which the user may set: a runtime's profiler, the system's folder. The engine gets
// the machine's environment instead, whatever Polyforge was started with.
TEST_F(Polyforge, GivesTheEngineTheMachinesEnvironment) {
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetWindowsDirectoryW(windows.data(), MAX_PATH));
  const std::wstring planted = L"C:\\planted";
  const std::pair<const wchar_t*, const wchar_t*> user_values[] = {
      {L"Environment", L"TESSELO_USER_VALUE"},
      {L"Environment", L"COR_PROFILER"},
      {L"Volatile Environment", L"TESSELO_VOLATILE_VALUE"},
      {L"Volatile Environment", L"COR_ENABLE_PROFILING"},
      {L"Volatile Environment", L"COR_PROFILER_PATH"},
      {L"Volatile Environment", L"windir"}};
  // In the keys, and in what Polyforge is started with, as the system gives them to the user.
  for (const auto& [key, name] : user_values) {
    RegistryKey::Create(HKEY_CURRENT_USER, key).WriteString(name, planted);
    SetEnvironmentVariableW(name, planted.c_str());
  }
  const fs::path record = "C:\\engine environment.txt";
  StandIn().WriteString(L"EnvironmentRecord", record.wstring());
  const DWORD exit_code = Run(L"/quiet").exit_code;
  RegDeleteValueW(StandIn().get(), L"EnvironmentRecord");
  for (const auto& [key, name] : user_values) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    SetEnvironmentVariableW(name, nullptr);
  }
  SetEnvironmentVariableW(L"windir", windows.c_str());

  EXPECT_EQ(exit_code, 0u);
  std::map<std::wstring, std::wstring> variables;
  std::wistringstream lines(platform::Widen(platform::ReadWholeFile(record).value_or("")));
  for (std::wstring line; std::getline(lines, line);) {
    const size_t equals = line.find(L'=', 1);
    std::wstring name = line.substr(0, equals);
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    variables[name] = line.substr(equals + 1);
  }
  fs::remove(record);
  ASSERT_TRUE(variables.contains(L"PATH"));
  for (const auto& [name, value] : variables) EXPECT_NE(value, planted) << platform::Narrow(name);
  for (const wchar_t* name : {L"TESSELO_USER_VALUE", L"TESSELO_VOLATILE_VALUE", L"COR_PROFILER",
                              L"COR_ENABLE_PROFILING", L"COR_PROFILER_PATH"}) {
    EXPECT_FALSE(variables.contains(name)) << platform::Narrow(name);
  }
  // The temporary folder too is the machine's, not that of the user who started Polyforge.
  const std::pair<const wchar_t*, std::wstring> machine_values[] = {
      {L"WINDIR", windows}, {L"TEMP", windows + L"\\temp"}, {L"TMP", windows + L"\\temp"}};
  for (const auto& [name, value] : machine_values) {
    EXPECT_EQ(CompareStringOrdinal(variables[name].c_str(), -1, value.c_str(), -1, TRUE),
              CSTR_EQUAL)
        << platform::Narrow(name) << "=" << platform::Narrow(variables[name]);
  }
}

// The common application-data folder is the one that the machine's registry names, never one that
// Polyforge's own variables name, and it is used only when every folder from the drive's root down
// to it is one that only administrators change.
TEST_F(Polyforge, TakesTheMachinesApplicationDataFolderWhenAdministratorsKeepIt) {
  const auto profiles = RegistryKey::Open(
      HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList)",
      KEY_READ | KEY_WRITE | KEY_WOW64_64KEY);
  const std::wstring stored = profiles.ReadString(L"ProgramData").value();
  const auto store = [&](const std::wstring& folder) {
    profiles.Write(L"ProgramData", REG_EXPAND_SZ, folder.c_str(),
                   (folder.size() + 1) * sizeof(wchar_t));
  };
  const fs::path kept = "C:\\machine data";
  const fs::path open = kept / "open";
  fs::remove_all(kept);
  ASSERT_TRUE(test::MakeFolder(kept, test::kAdministratorsOnlyRights));
  ASSERT_TRUE(test::MakeFolder(open, test::kAdministratorsOnlyRights));
  ASSERT_TRUE(test::GiveRights(open, L"D:(A;OICI;FA;;;WD)"));
  fs::create_directory(open / "data");
  const test::ScratchFolder named_by_variables;
  const std::wstring cache =
      (kept / "Package Cache" / settings::kProductCode).wstring() + L"v6.0.21.1021";

  std::vector<std::pair<const wchar_t*, std::wstring>> variables;
  for (const wchar_t* name : {L"ProgramData", L"ALLUSERSPROFILE"}) {
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    variables.emplace_back(name, value);
    SetEnvironmentVariableW(name, named_by_variables.path().c_str());
  }

  store(kept.wstring());
  const Result taken = Run(L"");
  // As the stand-in wrote it: in a Result, CACHE stands for the folder that the shell names, which
  // the registry now makes this one too.
  const std::string command = platform::ReadWholeFile(kRecord).value_or("");
  store((open / "data").wstring());
  const Result refused = Run(L"");
  store(stored);
  for (const auto& [name, value] : variables) {
    SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
  }

  EXPECT_EQ(taken.exit_code, 0u);
  EXPECT_THAT(command, testing::HasSubstr(platform::Narrow(L" \"" + cache + L"\\Setup.msi\"")));
  EXPECT_TRUE(fs::is_empty(named_by_variables.path()));
  EXPECT_EQ(refused, (Result{kExtractionFailed}));
  EXPECT_TRUE(fs::is_empty(open / "data"));
  fs::remove_all(kept);
}

// Windows gives a user whose name is longer than eight characters the temporary folder in short
// (8.3) names, and a user may write a path so.
TEST_F(Polyforge, TakesFoldersByTheirShortNames) {
  const fs::path folder = "C:\\A long folder name";
  fs::create_directory(folder);
  const std::wstring short_folder = test::ShortForm(folder);

  // The default log, in the temporary folder (TEMP in the command).
  const std::wstring temporary = platform::GetTempFolder();
  SetEnvironmentVariableW(L"TEMP", short_folder.c_str());
  SetEnvironmentVariableW(L"TMP", short_folder.c_str());
  const Result quiet = Run(L"/quiet");
  SetEnvironmentVariableW(L"TEMP", temporary.c_str());
  SetEnvironmentVariableW(L"TMP", temporary.c_str());
  EXPECT_EQ(quiet,
            (Result{0, "\n\n<green>Now installing, please wait...\n\n\nSetup finished.\n",
                    R"(msiexec /i "CACHE\Setup.msi" /qn /norestart /l*v "TEMP\velmo_setup.log")"
                    " DESKTOP_SHORTCUT=0 WIN8TILE=1"}));
  EXPECT_TRUE(fs::is_regular_file(folder / "velmo_setup.log"));
  EXPECT_FALSE(fs::exists(CacheFolder()));

  const std::string log = platform::Narrow(short_folder) + "\\x.log";
  EXPECT_THAT(Run(L"/log " + short_folder + L"\\x.log").command,
              testing::HasSubstr(" /l*v \"" + log + "\" "));
  EXPECT_TRUE(fs::is_regular_file(folder / "x.log"));

  EXPECT_EQ(Run(L"/extract " + short_folder + L"\\out").exit_code, 0u);
  EXPECT_GT(fs::file_size(folder / "out" / "Setup.msi"), 4096u);
  EXPECT_TRUE(fs::is_regular_file(folder / "out" / "Transforms" / "zh.mst"));
  fs::remove_all(folder);
}

TEST_F(Polyforge, LeavesTheJobToACopyThatIsAlreadyRunning) {
  const platform::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, settings::kSetupMutex));
  EXPECT_EQ(Run(L"/bogus"), Result{});
}

}  // namespace
