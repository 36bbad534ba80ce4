#include <winsock2.h>

#include <iphlpapi.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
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
  // The staging root lies in the product's folder.
  InstallUpdater();
  const std::wstring partner = root_ / "partner.bin";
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

  // Only what the publisher or the partner signed runs.
  stand_in::ForgetSetupRuns();
  for (const stand_in::Signer signer :
       {stand_in::Signer::kNobody, stand_in::Signer::kStranger, stand_in::Signer::kOther}) {
    Put(partner, stand_in::SetupProgram(signer));
    EXPECT_THAT(report(partner, L"/S"), HasSubstr("<youdao status=\"0\""));
  }
  EXPECT_THAT(stand_in::SetupRuns(), IsEmpty());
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
