#include <winsock2.h>

#include <iphlpapi.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>
#include <sstream>

#include "platform/machine_environment.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "testbed/update_service/environment_record.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/support/win32/short_path.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/win32/installation_report.h"
#include "updater/win32/network_adapters.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_places.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using platform::RegistryKey;
using stand_in::MakeLink;
using stand_in::RemoveLink;
using stand_in::UnsealReport;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::string kInstallPath = "/desktop/tesseloPDF/r.php";
const std::string kPlainPath = "/desktop/VelmoCarrowmede/pis.php";
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xmlrequest>";

class Reporting : public EngineTest {
 protected:
  Reporting() { Put(marker_, "[VelmoInI]\nlangid=49016\n"); }
  ~Reporting() override {
    fs::remove(marker_);
    std::error_code not_empty;
    fs::remove(saved_.parent_path(), not_empty);
  }

  static bool Start(const std::vector<std::wstring>& arguments) {
    return CCountInstalltionApp().Run(arguments);
  }

  std::vector<std::string> Exchanges() const {
    std::vector<std::string> lines;
    for (const auto& request : service_.Requests())
      lines.push_back(request.method + ' ' + request.target);
    return lines;
  }

  std::string LastBody() const { return service_.Requests().at(Exchanges().size() - 1).body; }

  const fs::path marker_ = temporary_ / "KWSInILogFile.ini";
  const fs::path saved_ = temporary_ / "Velmo Scrivo" / "scrivo_update_req.xml";
};

TEST_F(Reporting, AnInstallationIsReportedUnderTheHandshakesKey) {
  WriteRegistryString(HKEY_LOCAL_MACHINE, kAgentKey, L"UUID", L"U-1");
  const auto assistant =
      RegistryKey::Create(HKEY_CURRENT_USER,
                          L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
                          L"Compatibility Assistant\\Persisted");
  EXPECT_TRUE(Start({L"/uninstall", L"0"}));
  EXPECT_THAT(Exchanges(),
              ElementsAre("GET " + kInstallPath + "?do=first", "POST " + kInstallPath));
  EXPECT_THAT(UnsealReport(LastBody()), AllOf(StartsWith(kDeclaration), HasSubstr("<uuid>U-1<")));
  EXPECT_EQ(assistant.ReadDword(platform::GetModulePath().c_str()), 1u);
  EXPECT_TRUE(fs::exists(marker_));
}

TEST_F(Reporting, AnUndeliveredReportIsKeptUntilAStartGetsItThrough) {
  service_.Serve("POST " + kInstallPath, {"<html>error</html>", 500});
  Start({L"/uninstall", L"0", L"/AgentName", L"Somebody"});
  const std::string report = UnsealReport(LastBody());
  const std::string saved = test::ReadBytes(saved_);
  const std::string first_line =
      platform::Narrow(service_.Url(kInstallPath, stand_in::Way::kHttp)) + "\r\n";
  ASSERT_THAT(saved, AllOf(StartsWith(first_line), testing::EndsWith("\r\n")));
  EXPECT_EQ(stand_in::DecryptReport("QUDBRN", saved.substr(first_line.size())), report);

  EXPECT_FALSE(Start({L"-run"}));
  service_.Serve("POST " + kInstallPath, {"ok"});
  service_.Serve("GET " + kInstallPath, {"a handshake without a line break"});
  EXPECT_FALSE(Start({L"-run"}));
  EXPECT_EQ(test::ReadBytes(saved_), saved);

  service_.Serve("GET " + kInstallPath, {"ABC\r\nXYZ"});
  EXPECT_TRUE(Start({L"-run"}));
  ASSERT_THAT(LastBody(), testing::EndsWith("XYZ"));
  EXPECT_EQ(stand_in::DecryptReport("ABC", LastBody().substr(0, LastBody().size() - 3)), report);
  EXPECT_FALSE(fs::exists(saved_));
}

// The installer starts the updater as administrator, in a temporary folder that the user may fill
// with links.
TEST_F(Reporting, NothingIsReadWrittenOrDeletedThroughALinkInTheTemporaryFolder) {
  service_.Serve("POST " + kInstallPath, {"<html>error</html>", 500});
  Start({L"/uninstall", L"0"});
  const fs::path elsewhere = root_ / "elsewhere";
  const fs::path target = elsewhere / saved_.filename();
  fs::create_directories(elsewhere);
  fs::rename(saved_, target);
  const std::string kept = test::ReadBytes(target);
  const auto delivered = [&] { return std::ranges::count(Exchanges(), "POST " + kInstallPath); };

  const auto undelivered = [&] {
    service_.Serve("POST " + kInstallPath, {"<html>error</html>", 500});
    Start({L"/uninstall", L"0"});
    service_.Serve("POST " + kInstallPath, {"ok"});
  };
  const auto is_link = [](const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  service_.Serve("POST " + kInstallPath, {"ok"});

  // A link in the saved request's place is neither read nor deleted; a new request replaces the
  // link itself.
  MakeLink(saved_, target);
  EXPECT_FALSE(Start({L"-run"}));
  EXPECT_EQ(delivered(), 1);
  undelivered();
  EXPECT_EQ(test::ReadBytes(target), kept);
  EXPECT_FALSE(is_link(saved_));
  EXPECT_THAT(test::ReadBytes(saved_),
              StartsWith(platform::Narrow(service_.Url(kInstallPath, stand_in::Way::kHttp))));
  fs::remove_all(saved_.parent_path());

  // A link in its folder's place is not entered.
  MakeLink(saved_.parent_path(), elsewhere);
  EXPECT_FALSE(Start({L"-run"}));
  EXPECT_EQ(delivered(), 2);
  undelivered();
  EXPECT_EQ(test::ReadBytes(target), kept);
  EXPECT_THAT(FilesIn(elsewhere), ElementsAre(saved_.filename().wstring()));
  RemoveLink(saved_.parent_path());

  // A marker that is a link is none, and stays where it points.
  const fs::path marker = elsewhere / marker_.filename();
  Put(marker, "[VelmoInI]\nCustomerID=Elsewhere\n");
  fs::remove(marker_);
  MakeLink(marker_, marker);
  const size_t before = service_.Requests().size();
  EXPECT_TRUE(Start({L"/uninstall", L"1"}));
  EXPECT_EQ(service_.Requests().size(), before);
  EXPECT_TRUE(fs::exists(marker));
  RemoveLink(marker_);
}

// Windows gives a user whose name is longer than eight characters the temporary folder in short
// (8.3) names.
TEST_F(Reporting, ATemporaryFolderInShortNamesServesAsTheLongOne) {
  SetEnvironmentVariableW(L"TMP", test::ShortForm(temporary_).c_str());
  service_.Serve("POST " + kInstallPath, {"<html>error</html>", 500});
  EXPECT_TRUE(Start({L"/uninstall", L"0"}));
  EXPECT_THAT(Exchanges(),
              ElementsAre("GET " + kInstallPath + "?do=first", "POST " + kInstallPath));
  EXPECT_TRUE(fs::exists(saved_));
  service_.Serve("POST " + kInstallPath, {"ok"});
  EXPECT_TRUE(Start({L"-run"}));
  EXPECT_FALSE(fs::exists(saved_));

  // A removal takes the customer from the marker, and deletes it.
  Put(marker_, "[VelmoInI]\nCustomerID=Known\n");
  EXPECT_TRUE(Start({L"/uninstall", L"1"}));
  EXPECT_THAT(UnsealReport(LastBody()), HasSubstr("<customerID>Known<"));
  EXPECT_FALSE(fs::exists(marker_));
}

TEST_F(Reporting, AServiceWithoutAHandshakeGetsTheReportInClear) {
  service_.Serve(kPlainPath, {"busy", 503});
  Start({L"/productid", L"3", L"/uninstall", L"0"});
  const std::string report = LastBody();
  EXPECT_THAT(report, StartsWith(kDeclaration));

  service_.Serve(kPlainPath, {"ok"});
  EXPECT_TRUE(Start({}));
  EXPECT_THAT(Exchanges(), ElementsAre("POST " + kPlainPath, "POST " + kPlainPath));
  EXPECT_EQ(LastBody(), report);
}

TEST_F(Reporting, ARemovalRegistersAnUnknownCustomerAndIsNeverKept) {
  service_.Serve("POST /tesselo/r.php", {"error", 500});
  EXPECT_TRUE(Start({L"/AgencyID", L"7"}));
  ASSERT_THAT(Exchanges(), ElementsAre("GET /redirect.php?do=first", "POST /redirect.php",
                                       "GET /tesselo/r.php?do=first", "POST /tesselo/r.php"));
  EXPECT_THAT(UnsealReport(service_.Requests()[1].body),
              HasSubstr("version=\"5.4.1122\" language=\"de_de\"/>\r\n<distributor id=\"7\"/>"));
  EXPECT_THAT(UnsealReport(LastBody()), HasSubstr(stand_in::kCustomerId));
  EXPECT_THAT(FilesIn(temporary_), IsEmpty());

  Put(marker_, "[VelmoInI]\nCustomerID=Known\n");
  Start({L"/uninstall", L"1"});
  EXPECT_EQ(service_.Requests("/redirect.php").size(), 2u);
  EXPECT_THAT(UnsealReport(LastBody()), HasSubstr("<customerID>Known<"));
}

TEST_F(Reporting, NothingIsSentForAnOldUsersRemovalOrWithoutTheMarker) {
  EXPECT_TRUE(Start({L"/newuser", L"0"}));
  fs::remove(marker_);
  EXPECT_TRUE(Start({L"/uninstall", L"0"}));
  EXPECT_FALSE(CCountInstalltionApp().Run());
  EXPECT_THAT(Exchanges(), IsEmpty());
}

TEST_F(Reporting, PartnerInstallersRunFromCopiesAndTheirOutcomeIsReported) {
  InstallUpdater();
  const std::wstring partner = product_ / "partner.bin";
  Put(partner, stand_in::SetupProgram(stand_in::Signer::kPartner));
  const auto report = [&](const std::wstring& youdao, const std::wstring& parameters) {
    Start({L"/uninstall", L"0", L"/installyoudao", youdao, L"/youdaocmdline", parameters,
           L"/wpsdownloadtool", partner, L"/wpscmdline", L"&quotW&quot"});
    return UnsealReport(LastBody());
  };
  EXPECT_THAT(report(partner, L"/S"),
              AllOf(HasSubstr("<kingsoftoffice status=\"0\""), HasSubstr("<youdao status=\"1\"")));
  EXPECT_THAT(stand_in::SetupRuns(), ElementsAre(Field(&stand_in::SetupRun::parameters, L"\"W\""),
                                                 Field(&stand_in::SetupRun::parameters, L"/S")));

  WriteRegistryString(HKEY_LOCAL_MACHINE,
                      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kingsoft Office",
                      L"UninstallString", std::wstring(300, L'x'));
  EXPECT_THAT(report(partner, L"-exit2"),
              AllOf(HasSubstr("<kingsoftoffice status=\"1\""), HasSubstr("<youdao status=\"0\"")));
  EXPECT_THAT(report(partner + L".missing", L""), HasSubstr("<youdao status=\"0\""));

  // Each ran from a folder of its own, which is gone; only the marker stays.
  const std::vector<stand_in::SetupPlace> places = stand_in::SetupPlaces();
  ASSERT_THAT(places, testing::SizeIs(5));
  EXPECT_NE(places[0].folder, places[1].folder);
  // Started by an elevated installer, as Wine makes every process, the copy lies where only
  // administrators reach, and what it unpacks does not go to the user's temporary folder.
  const fs::path root = StagingRootPath();
  for (const stand_in::SetupPlace& place : places) {
    EXPECT_THAT(place.files, testing::SizeIs(1));
    EXPECT_EQ(place.working_folder, place.folder);
    EXPECT_EQ(fs::path(place.folder).parent_path().parent_path(), root);
    EXPECT_EQ(fs::path(place.temporary_folder).parent_path(), fs::path(place.folder).parent_path());
    EXPECT_FALSE(fs::exists(place.folder));
  }
  EXPECT_THAT(FilesIn(temporary_), ElementsAre(L"KWSInILogFile.ini"));
  EXPECT_TRUE(fs::exists(partner));

  // Only what the publisher or the partner signed runs.
  stand_in::ForgetSetupRuns();
  for (const stand_in::Signer signer :
       {stand_in::Signer::kNobody, stand_in::Signer::kStranger, stand_in::Signer::kOther}) {
    Put(partner, stand_in::SetupProgram(signer));
    EXPECT_THAT(report(partner, L"/S"), HasSubstr("<youdao status=\"0\""));
  }
  EXPECT_THAT(stand_in::SetupRuns(), IsEmpty());
}

// The marker lies in a folder that its user may change at any moment, also while it is read.
TEST_F(Reporting, TheMarkerIsReadAndDeletedAsItWasHeld) {
  Put(marker_, "[VelmoInI]\r\nCustomerID=Held\r\nlangid=49016\r\n");
  InstallerMarker marker = InstallerMarker::Open();
  ASSERT_TRUE(marker);
  // The hold keeps the name where it is; should a swap get through all the same, the values and
  // the deletion still follow the file that was held.
  const fs::path aside = temporary_ / "aside.ini";
  MoveFileExW(marker_.c_str(), aside.c_str(), 0);
  const bool swapped = fs::exists(aside);
  if (swapped) Put(marker_, "[VelmoInI]\nCustomerID=Swapped\nlangid=49001\n");
  const InstallerMarker::Values values = marker.Take();
  EXPECT_EQ(values.customer_id, L"Held");
  EXPECT_EQ(values.language, 49016);
  EXPECT_FALSE(fs::exists(aside));
  EXPECT_EQ(fs::exists(marker_), swapped);
}

// The system's own reader of such files is the witness.
TEST_F(Reporting, TheMarkerIsReadAsTheSystemReadsIt) {
  const auto utf16 = [](std::wstring_view text) {
    return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  };
  const std::string documents[] = {
      "[VelmoInI]\nCustomerID=A1\nlangid=49016\n",
      "[velmoini]\r\n  customerid =  \"A 1\"  \r\n  LANGID = 49014 x\r\n",
      "[Other]\nCustomerID=B\n[VelmoInI]\nCustomerID=C\n",
      "; CustomerID=D\n[VelmoInI]\nCustomerID='E'\nCustomerID=F\n",
      "[ VelmoInI ]\rCustomerID=G\rlangid=\"49002\"\r",
      "CustomerID=H\n[VelmoInI]\n",
      "[VelmoInI]\nCustomerID=" + std::string(300, 'x') + "\n",
      "[VelmoInI]\nCustomerID=\xE9t\xE9\n",
      "\xEF\xBB\xBF[VelmoInI]\nCustomerID=\xC3\xA9t\xC3\xA9\n",
      utf16(L"[VelmoInI]\r\nCustomerID=\u00e9t\u00e9\r\nlangid=49009\r\n"),
  };
  const fs::path witness = root_ / "witness.ini";
  for (const std::string& document : documents) {
    SCOPED_TRACE(testing::PrintToString(document));
    Put(witness, document);
    Put(marker_, document);
    wchar_t id[MAX_PATH] = {};
    wchar_t language[MAX_PATH] = {};
    GetPrivateProfileStringW(L"VelmoInI", L"CustomerID", L"", id, MAX_PATH, witness.c_str());
    GetPrivateProfileStringW(L"VelmoInI", L"langid", L"", language, MAX_PATH, witness.c_str());
    const InstallerMarker::Values values = InstallerMarker::Open().Take();
    EXPECT_EQ(values.customer_id, id);
    EXPECT_EQ(values.language, std::wcstol(language, nullptr, 10));
    EXPECT_FALSE(fs::exists(marker_));
  }
}

// Started as administrator, as Wine starts every process, a first run takes a partner's program
// only from the product's folder, where the installation put it, and gives it no place that its
// user could have chosen.
TEST_F(Reporting, AnAdministratorsPartnerInstallerComesOnlyFromTheProductsFolder) {
  InstallUpdater();
  const std::string program = stand_in::SetupProgram(stand_in::Signer::kPartner);
  const fs::path elsewhere = root_ / "elsewhere";
  for (const fs::path& folder : {temporary_, elsewhere, product_ / "Open", product_ / "Partners"}) {
    Put(folder / "partner.exe", program);
  }
  // Wine shows only what everyone may do.
  ASSERT_TRUE(test::GiveRights(
      product_ / "Open", L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1201bf;;;WD)"));
  MakeLink(product_ / "Linked", elsewhere);

  const struct {
    fs::path program;
    const wchar_t* parameters;
    bool runs;
  } cases[] = {
      {temporary_ / "partner.exe", L"/S", false},
      {elsewhere / "partner.exe", L"/S", false},
      {product_ / "Open" / "partner.exe", L"/S", false},
      {product_ / "Linked" / "partner.exe", L"/S", false},
      {L"partner.exe", L"/S", false},
      {product_ / "Partners" / "partner.exe", L"/S /D=C:\\Users\\Somebody", false},
      {product_ / "Partners" / "partner.exe", L"/log=%TEMP%\\partner.log", false},
      {product_ / "Partners" / "partner.exe", L"/S", true},
      {product_ / "Partners" / ".." / "Partners" / "partner.exe", L"/S \"/from=tesselo\"", true},
  };
  for (const auto& [partner, parameters, runs] : cases) {
    SCOPED_TRACE(testing::PrintToString(partner.native() + L" " + parameters));
    stand_in::ForgetSetupRuns();
    Start({L"/uninstall", L"0", L"/installyoudao", partner, L"/youdaocmdline", parameters,
           L"/wpsdownloadtool", partner, L"/wpscmdline", parameters});
    EXPECT_THAT(UnsealReport(LastBody()),
                HasSubstr(runs ? "<youdao status=\"1\"" : "<youdao status=\"0\""));
    EXPECT_EQ(stand_in::SetupRuns().size(), runs ? 2u : 0u);
  }
  RemoveLink(product_ / "Linked");
  fs::remove(temporary_ / "partner.exe");
}

// What the user's own registry puts in the environment of the user's programs, elevated ones among
// them, never reaches a partner installer that runs as administrator.
TEST_F(Reporting, AnAdministratorsPartnerInstallerGetsTheMachinesEnvironment) {
  InstallUpdater();
  const fs::path partner = product_ / "partner.exe";
  Put(partner, stand_in::Sign(test::ReadBytes(test::BinFolder() / "stand_in_environment.exe"),
                              stand_in::Signer::kPartner));
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetEnvironmentVariableW(L"windir", windows.data(), MAX_PATH));
  ASSERT_FALSE(windows.empty());

  const std::pair<const wchar_t*, const wchar_t*> planted[] = {
      {L"Environment", L"TESSELO_USERS_OWN"},
      {L"Volatile Environment", L"COR_PROFILER_PATH"},
      {L"Volatile Environment", L"windir"},
  };
  const std::wstring planted_value = (root_ / "planted").native();
  for (const auto& [key, name] : planted) {
    RegistryKey::Create(HKEY_CURRENT_USER, key).WriteString(name, planted_value);
    SetEnvironmentVariableW(name, planted_value.c_str());
  }
  Start({L"/uninstall", L"0", L"/installyoudao", partner, L"/youdaocmdline", L"/S"});
  for (const auto& [key, name] : planted) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    SetEnvironmentVariableW(name, nullptr);
  }
  SetEnvironmentVariableW(L"windir", windows.c_str());

  std::map<std::wstring, std::wstring> variables;  // by the upper-case name
  std::istringstream log(test::ReadBytes(stand_in::kEnvironmentLog));
  for (std::string line; std::getline(log, line);) {
    // A name may begin with "=", as the current folders of drives do.
    const size_t equals = line.find('=', 1);
    std::wstring name = platform::Widen(line.substr(0, equals));
    std::ranges::transform(name, name.begin(), towupper);
    variables[name] = platform::Widen(line.substr(equals + 1));
  }
  fs::remove(stand_in::kEnvironmentLog);
  EXPECT_THAT(UnsealReport(LastBody()), HasSubstr("<youdao status=\"1\""));
  EXPECT_FALSE(variables.contains(L"TESSELO_USERS_OWN"));
  EXPECT_FALSE(variables.contains(L"COR_PROFILER_PATH"));
  EXPECT_EQ(variables[L"WINDIR"], windows);
  // Its temporary folder is one of its own, beside its copy in the staging root.
  EXPECT_EQ(fs::path(variables[L"TEMP"]).parent_path().parent_path(), fs::path(StagingRootPath()));
  EXPECT_EQ(variables[L"TMP"], variables[L"TEMP"]);
}

// The machine's own variables, which every environment that the system makes starts from, moved
// aside while it lives, so that the system can make none.
class MachineVariablesGone {
 public:
  MachineVariablesGone() {
    const auto saved = RegistryKey::Create(HKEY_LOCAL_MACHINE, kSaved);
    copied_ = RegCopyTreeW(HKEY_LOCAL_MACHINE, kKey, saved.get()) == ERROR_SUCCESS &&
              RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey) == ERROR_SUCCESS;
  }
  ~MachineVariablesGone() {
    const auto restored = RegistryKey::Create(HKEY_LOCAL_MACHINE, kKey);
    if (RegCopyTreeW(HKEY_LOCAL_MACHINE, kSaved, restored.get()) == ERROR_SUCCESS) {
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSaved);
    }
  }
  MachineVariablesGone(const MachineVariablesGone&) = delete;
  MachineVariablesGone& operator=(const MachineVariablesGone&) = delete;

  bool gone() const { return copied_ && platform::MachineEnvironmentBlock(L"").empty(); }

 private:
  static constexpr wchar_t kKey[] =
      L"System\\CurrentControlSet\\Control\\Session Manager\\Environment";
  static constexpr wchar_t kSaved[] = L"Software\\Tesselo machine environment";
  bool copied_ = false;
};

// Without the machine's environment, a partner installer that runs as administrator does not start
// at all, rather than with this process's, which holds what the user's keys set.
TEST_F(Reporting, AnAdministratorsPartnerInstallerDoesNotStartWithoutTheMachinesEnvironment) {
  InstallUpdater();
  const fs::path partner = product_ / "partner.exe";
  Put(partner, stand_in::Sign(test::ReadBytes(test::BinFolder() / "stand_in_environment.exe"),
                              stand_in::Signer::kPartner));
  fs::remove(stand_in::kEnvironmentLog);
  {
    const MachineVariablesGone gone;
    ASSERT_TRUE(gone.gone());
    Start({L"/uninstall", L"0", L"/installyoudao", partner, L"/youdaocmdline", L"/S"});
  }
  EXPECT_THAT(UnsealReport(LastBody()), HasSubstr("<youdao status=\"0\""));
  EXPECT_FALSE(fs::exists(stand_in::kEnvironmentLog));
  fs::remove(stand_in::kEnvironmentLog);
}

TEST(NetworkAdapters, OnlyPciAndPhysicalOnesAreListed) {
  IP_ADAPTER_INFO adapters[32];
  ULONG size = sizeof(adapters);
  if (GetAdaptersInfo(adapters, &size) != ERROR_SUCCESS || adapters[0].AddressLength != 6) {
    GTEST_SKIP() << "this machine has no Ethernet adapter";
  }
  const BYTE* const a = adapters[0].Address;
  wchar_t address[32];
  wsprintfW(address, L"%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
  const std::wstring name = platform::Widen(adapters[0].AdapterName);
  const std::wstring control = L"System\\CurrentControlSet\\Control\\";
  const std::wstring network = L"\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
  const auto connection = RegistryKey::Create(
      HKEY_LOCAL_MACHINE, control + L"Network" + network + name + L"\\Connection");
  const auto driver =
      RegistryKey::Create(HKEY_LOCAL_MACHINE, control + L"Class" + network + L"0007");
  driver.WriteString(L"NetCfgInstanceId", name);

  for (const auto& [bus, characteristics, listed] : {std::tuple{L"PCI\\VEN_1", 0x1, true},
                                                     {L"USB\\VID_1", 0x84, true},
                                                     {L"ROOT\\1", 0x1, false}}) {
    connection.WriteString(L"PnpInstanceID", bus);
    driver.WriteDword(L"Characteristics", characteristics);
    EXPECT_EQ(GetMacAddressList(), listed ? address : L"") << bus;
  }
}

}  // namespace
}  // namespace updater
