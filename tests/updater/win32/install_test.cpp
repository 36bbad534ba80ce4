#include <future>

#include "language/language_codes.h"
#include "platform/files.h"
#include "tests/support/win32/program.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/signature.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::InstallerPackage;
using stand_in::Pack;
using stand_in::PackUpdate;
using stand_in::SetupProgram;
using stand_in::SetupRun;
using stand_in::SetupRuns;
using stand_in::Signer;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr wchar_t kCloseEditor[] =
    L"Velmo TesseloPDF must be closed to proceed with the installation. Please close it and then "
    L"click Retry to continue.";

class Install : public EngineTest {
 protected:
  // The module has no name unless a test gives it one, so that no usage report outlives the test.
  int Apply(const std::string& package, const InstallOptions& options = {},
            std::stop_token stop = {}) {
    test::WriteBytes(package_, package);
    return manager_->InstallModule(&module_, options, stop);
  }

  test::Program StartEditor() {
    test::WriteBytes(product_ / kEditorProgram, SetupProgram());
    test::Program editor(product_ / kEditorProgram, L"-wait");
    EXPECT_TRUE(test::WaitUntil([] { return !SetupRuns().empty(); }));
    stand_in::ForgetSetupRuns();
    return editor;
  }

  std::wstring ApplicationForm() const {
    return L"/Appid=\"Velmo TesseloPDF\" /Dir=\"" + product_.native() +
           L"\" /Lang=en /verysilent TYPE=updater";
  }

  const fs::path package_ = root_ / "update.vzip";
  const std::unique_ptr<CScrivo_ModuleManager> manager_ = NewManager();
  MODULEINFO module_{.package_path = package_, .notify_window = dialog_.handle()};
};

// Keeps this thread's windows answering, since an installation sends messages to them.
int WaitFor(std::future<int>& result) {
  EXPECT_TRUE(test::WaitUntil(
      [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  return result.get();
}

auto RunOf(const wchar_t* file_name) { return Field(&SetupRun::file_name, file_name); }

TEST_F(Install, GoesFromTheListToTheUsageReport) {
  const std::string package = PackUpdate({{"setup.exe", "/plain"}, {"fix-exit8.exe", "patch"}},
                                         {{"payload.bin", std::string(3'000'000, 'x')}});
  const std::wstring url = service_.Serve("/files/ocr.vzip", {package});
  service_.Serve(stand_in::kUpdateListPath,
                 {"<addons><a name='OCR_de_de' version='2.1' result='true' url='" +
                  std::string(url.begin(), url.end()) + "'/></addons>"});

  manager_->RequestModuleList("Update List");
  ASSERT_EQ(dialog_.WaitForEnd().id, kMsgModuleListReady);
  manager_->StartDownload(manager_->ModuleAt(0));
  ASSERT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  EXPECT_THAT(FilesIn(packages_), ElementsAre(L"ocr.vzip"));

  EXPECT_EQ(manager_->InstallModule(manager_->ModuleAt(0), {}), kInstallSucceeded);
  EXPECT_THAT(SetupRuns(), ElementsAre(SetupRun{L"setup.exe", ApplicationForm()},
                                       SetupRun{L"fix-exit8.exe", ApplicationForm()}));
  EXPECT_THAT(dialog_.Values(kMsgInstallPhase), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(editor_.notices(), ElementsAre(L"Velmo_Updater:OCR_de_de:"));
  EXPECT_THAT(FilesIn(packages_), IsEmpty());

  const auto reports = [&] { return service_.Requests(stand_in::kUsageReportPath); };
  ASSERT_TRUE(test::WaitUntil([&] { return reports().size() == 2; }));
  EXPECT_THAT(stand_in::UnsealReport(reports()[1].body),
              HasSubstr("<product id=\"4\" version=\"6.0.3.0514\" name=\"Velmo TesseloPDF\" "
                        "language=\"en_us\" edition=\"\"/>\r\n"
                        "<plug name=\"OCR\" language=\"de_de\" version=\"2.1\"/>"));
}

TEST_F(Install, RunsAnInstallerPackageWithAVerifiedTransformOnly) {
  WriteRegistryString(HKEY_LOCAL_MACHINE, kEditorKey, L"installLangid", L"49014d");
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"langid", L"49016");
  // A program that would be found first if the engine were searched for.
  test::WriteBytes(root_ / "msiexec.exe", SetupProgram());
  const fs::path before = fs::current_path();
  fs::current_path(root_.path());

  // Any signed compound file passes for a transform, since the engine ignores one that is none.
  for (const auto& [signer, transforms] :
       {std::pair{Signer::kPublisher, L"de.mst"}, {Signer::kOther, L""}}) {
    EXPECT_EQ(Apply(PackUpdate({{"editor.msi", "updater", InstallerPackage()}},
                               {{"de.mst", InstallerPackage(signer)}})),
              kInstallSucceeded);
    EXPECT_EQ(stand_in::InstalledProperties(), L"updater|" + product_.native() + L'|' + transforms);
  }
  EXPECT_THAT(SetupRuns(), IsEmpty());
  fs::current_path(before);
}

TEST_F(Install, TheFirstFailureIsTheResultAndIsNotReported) {
  module_.name = L"Speller";
  EXPECT_EQ(Apply(PackUpdate({{"a-exit3010.exe"}, {"b-exit1.exe"}, {"c-exit1603.exe"}, {"d.exe"}})),
            kInstallDeclined);
  EXPECT_THAT(SetupRuns(), SizeIs(4));
  EXPECT_THAT(editor_.notices(), SizeIs(1));
  EXPECT_FALSE(fs::exists(package_));

  EXPECT_EQ(Apply(PackUpdate({{"fix-exit1603.exe", "patch"}}), {.local_package = true}), 1603);
  EXPECT_TRUE(fs::exists(package_));
  EXPECT_EQ(Apply(Pack({{"setup.exe", SetupProgram()}})), kInstallFailed) << "no Setup.xml";
  EXPECT_THAT(service_.Requests(stand_in::kUsageReportPath), IsEmpty());
}

// A package that cannot be unpacked is of no use, and may fill the disk: it goes, unless it is the
// user's own file, and the user learns which one it was.
TEST_F(Install, APackageThatCannotBeUnpackedIsDeletedAndNamed) {
  std::string changed = PackUpdate({{"setup.exe"}});
  changed[100] ^= 1;
  const std::string bomb = Pack({{"Setup.xml", "<setup/>"}, {"zeros", std::string(80 << 20, 0)}});
  ASSERT_LT(bomb.size(), 64u << 10);
  for (const std::string* package : {&std::as_const(changed), &bomb}) {
    for (const bool quiet : {true, false}) {
      EXPECT_EQ(Apply(*package, {.quiet = quiet}), kInstallFailed);
      EXPECT_EQ(dialog_.WaitForEnd().id, kMsgCloseDialog);
      EXPECT_FALSE(fs::exists(package_));
    }
  }
  EXPECT_EQ(Apply(bomb, {.local_package = true}), kInstallFailed);
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgCloseDialog);
  EXPECT_TRUE(fs::exists(package_));
  const std::wstring reason = L"Failed to extract package. (update.vzip)";
  EXPECT_THAT(user_.shown, ElementsAre(reason, reason, reason));
}

TEST_F(Install, AttacksRunNothingAndTouchNothing) {
  const std::string signed_program = SetupProgram();
  std::string tampered = signed_program;
  tampered[tampered.find("DOS mode")] = 'X';
  // The unpack folder is two levels below the canaries.
  const fs::path outside = root_ / "canary.exe";
  const fs::path font = product_ / "kwpdfcjk.bin";
  test::WriteBytes(outside, signed_program);
  test::WriteBytes(font, "font");
  const auto listing = [](const std::string& name) {
    return Pack({{"Setup.xml", "<setup><file name='" + name + "'/></setup>"}});
  };
  const auto carrying = [](const std::string& name, const std::string& contents = "overwritten") {
    return PackUpdate({{"setup.exe"}}, {{name, contents}});
  };
  const std::pair<const char*, std::string> attacks[] = {
      {"unsigned", PackUpdate({{"Eastern Asian Language.exe", "", SetupProgram(Signer::kNobody)}})},
      {"tampered", PackUpdate({{"setup.exe", "", tampered}})},
      {"unknown authority", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kStranger)}})},
      {"other signer", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kOther)}})},
      {"partner", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kPartner)}})},
      {"unsigned package", PackUpdate({{"a.msi", "updater", InstallerPackage(Signer::kNobody)}})},
      {"other's package", PackUpdate({{"a.msi", "updater", InstallerPackage(Signer::kOther)}})},
      {"planted library", carrying("version.dll", SetupProgram(Signer::kNobody))},
      {"other's library in disguise", carrying("notes.txt", SetupProgram(Signer::kOther))},
      {"planted package", carrying("product.MSI. ", InstallerPackage(Signer::kNobody))},
      {"planted cabinet", carrying("data1", "MSCF and so on")},
      {"planted manifest", carrying("setup.exe.manifest", "<assembly/>")},
      {"endless list",
       Pack({{"setup.exe", signed_program},
             {"Setup.xml", "<s><file name='setup'/></s>" + std::string(kLongestDocument, ' ')}})},
      {"entry climbs", carrying("..\\..\\canary.exe")},
      {"entry climbs by slashes", carrying("./../../canary.exe")},
      {"entry is absolute", carrying(outside.string())},
      {"entry is a stream", carrying("setup.exe:stream")},
      {"list climbs", listing("..\\..\\canary")},
      {"list is absolute", listing(outside.string())},
  };
  for (const auto& [attack, package] : attacks) {
    SCOPED_TRACE(attack);
    EXPECT_EQ(Apply(package), kInstallFailed);
    EXPECT_THAT(SetupRuns(), IsEmpty());
    EXPECT_EQ(stand_in::InstalledProperties(), L"");
    EXPECT_TRUE(test::ReadBytes(outside) == signed_program);
    EXPECT_TRUE(fs::exists(font));
    EXPECT_THAT(FilesIn(temporary_), IsEmpty());
  }

  module_.is_common = true;
  module_.name = L"x\" /Run=\"evil";
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_THAT(editor_.notices(), IsEmpty());
}

TEST_F(Install, OnlyAConfiguredSignerWithATrustedChainPasses) {
  const fs::path file = root_ / "program.exe";
  const auto passes = [&](Signer signer, Signers accepted) {
    test::WriteBytes(file, SetupProgram(signer));
    return static_cast<bool>(OpenVerifiedFile(file, accepted));
  };
  EXPECT_TRUE(passes(Signer::kPartner, Signers::kPublisherOrPartner));
  EXPECT_TRUE(passes(Signer::kPublisher, Signers::kPublisherOrPartner));
  EXPECT_FALSE(passes(Signer::kOther, Signers::kPublisherOrPartner));

  service_.Override(settings::kPublisherCertificate, stand_in::Fingerprint(Signer::kStranger));
  EXPECT_FALSE(passes(Signer::kStranger, Signers::kPublisher));
  service_.Override(settings::kPublisherCertificate, L"");
  EXPECT_FALSE(passes(Signer::kPublisher, Signers::kPublisher));
}

TEST_F(Install, AVerifiedFileCannotBeChangedOrReplaced) {
  const fs::path file = root_ / "product.msi";
  test::WriteBytes(file, InstallerPackage());
  const platform::UniqueFile verified = OpenVerifiedFile(file);
  ASSERT_TRUE(verified);
  EXPECT_FALSE(platform::CreateForWriting(file));
  EXPECT_FALSE(MoveFileW(file.c_str(), (root_ / "moved").c_str()));
}

TEST_F(Install, AsksForTheEditorToBeClosedWhereAnEntryNeedsThat) {
  const test::Program editor = StartEditor();
  user_.answer = [] { return IDCANCEL; };
  EXPECT_EQ(Apply(PackUpdate({{"plain.exe"}, {"fix-exit1.exe", "patch"}}), {.quiet = true}),
            kInstallSucceeded);
  EXPECT_THAT(user_.shown, IsEmpty());

  stand_in::ForgetSetupRuns();
  EXPECT_EQ(Apply(PackUpdate({{"fix.exe", "patch"}, {"plain.exe"}})), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_TRUE(fs::exists(package_));

  // The user retries once in vain, then closes the editor.
  user_.shown.clear();
  user_.answer = [&] {
    if (user_.shown.size() == 2) {
      CScrivo_ModuleManager::EndEditorProcesses(L"velmotesselopdf.EXE");
      EXPECT_TRUE(test::WaitUntil([] { return !CScrivo_ModuleManager::IsEditorRunning(); }));
    }
    return IDRETRY;
  };
  WriteRegistryString(HKEY_LOCAL_MACHINE, L"Software\\Velmo Software\\Velmo Scrivo",
                      L"defaultAskTool", L"1");
  EXPECT_EQ(Apply(PackUpdate({{"editor.exe", "updater"}})), kInstallSucceeded);
  EXPECT_THAT(user_.shown, ElementsAre(kCloseEditor, kCloseEditor));
  EXPECT_THAT(SetupRuns(),
              ElementsAre(SetupRun{L"editor.exe", ApplicationForm() + L"  /IsDefaultSearch"}));
}

TEST_F(Install, TheFontFileGoesOnlyWhenItsReplacementWillRun) {
  const test::Program editor = StartEditor();
  const fs::path font = product_ / "kwpdfcjk.bin";
  test::WriteBytes(font, "font");
  user_.answer = [] { return IDCANCEL; };
  EXPECT_EQ(Apply(PackUpdate({{"Eastern Asian Language Support.exe", "updater"}})), kInstallFailed);
  EXPECT_TRUE(fs::exists(font));

  const std::string package = PackUpdate({{"Eastern Asian Language Support.exe"}});
  platform::UniqueFile in_use = platform::OpenForReading(font);
  EXPECT_EQ(Apply(package), kInstallFailed);
  EXPECT_THAT(user_.shown, SizeIs(2));

  in_use.reset();
  EXPECT_EQ(Apply(package), kInstallSucceeded);
  EXPECT_THAT(user_.shown, SizeIs(2));
  EXPECT_FALSE(fs::exists(font));
}

TEST_F(Install, AnInstallerFindsOnlyVerifiedCodeBesideIt) {
  const std::string package =
      PackUpdate({{"helper.exe", "", SetupProgram(Signer::kNobody)}, {"setup-wait.exe"}},
                 {{"own.dll", SetupProgram()},
                  {"de.mst", InstallerPackage(Signer::kOther)},
                  {"empty.txt", ""}});
  std::future<int> result = std::async(std::launch::async, [&] { return Apply(package); });
  EXPECT_TRUE(test::WaitUntil([] { return !SetupRuns().empty(); }));
  for (const fs::path& unpacked : fs::directory_iterator(temporary_)) {
    EXPECT_THAT(FilesIn(unpacked), testing::UnorderedElementsAre(L"Setup.xml", L"setup-wait.exe",
                                                                 L"own.dll", L"empty.txt"));
    EXPECT_FALSE(platform::CreateForWriting(unpacked / "own.dll"));
  }
  stand_in::ReleaseSetups();
  EXPECT_EQ(WaitFor(result), kInstallFailed);
}

TEST_F(Install, AStopLetsTheStartedInstallerFinishAndStartsNoOther) {
  const std::string package = PackUpdate({{"first-wait.exe"}, {"second.exe"}});
  std::stop_source stop;
  std::future<int> result =
      std::async(std::launch::async, [&] { return Apply(package, {}, stop.get_token()); });
  EXPECT_TRUE(test::WaitUntil([] { return !SetupRuns().empty(); }));
  // Running alone does not keep a program from being renamed; the updater's handle does.
  const fs::path unpacked = fs::directory_iterator(temporary_)->path();
  EXPECT_FALSE(MoveFileW((unpacked / "first-wait.exe").c_str(), (unpacked / "moved").c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_SHARING_VIOLATION});
  stop.request_stop();
  stand_in::ReleaseSetups();
  EXPECT_EQ(WaitFor(result), kInstallFailed);
  EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"first-wait.exe")));
  EXPECT_THAT(editor_.notices(), SizeIs(1));
}

TEST_F(Install, RestartingReplacesTheEditorsProcess) {
  const test::Program editor = StartEditor();
  manager_->RestartEditor();
  EXPECT_EQ(editor.WaitForExit(), DWORD{0});
  const std::vector<SetupRun> restarted = {{kEditorProgram, L""}};
  EXPECT_EQ(test::WaitForValue(SetupRuns, restarted), restarted);
  EXPECT_TRUE(test::WaitUntil([] { return !CScrivo_ModuleManager::IsEditorRunning(); }));
}

}  // namespace
}  // namespace updater
