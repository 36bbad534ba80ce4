/*
 * Runs whole installations through InstallModule with packages built in the tests, and compares
 * the result code, the setups that ran, the texts shown and the files left behind. InstallModule
 * hands the work to an elevated step, started from the updater that the fixture puts in the
 * product folder. The step unpacks under the staging root, judges the files and then runs the
 * listed entries. Entry names steer the test setups: "-exit8" ends with that code, "-wait" holds
 * the setup until ReleaseSetups. Tests that look into the step's folder meanwhile run Apply on
 * another thread and keep this one answering messages.
 */
#include <functional>
#include <future>
#include <map>

#include "language/language_codes.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "platform/registry_key.h"
#include "signature_check/win32/signed_file.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/short_path.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/win32/package_screening.h"
#include "updater/win32/program_run.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_places.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::InstallerPackage;
using stand_in::MakeLink;
using stand_in::Pack;
using stand_in::PackUpdate;
using stand_in::RemoveLink;
using stand_in::SetupPlaces;
using stand_in::SetupProgram;
using stand_in::SetupRun;
using stand_in::SetupRuns;
using stand_in::Signer;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Rights for the program folder that let everyone change it.
constexpr wchar_t kWritableByEveryone[] =
    L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1201bf;;;WD)";

// Compared word for word with the box, so a change of the engine's wording must be made here too.
constexpr wchar_t kCloseEditor[] =
    L"Velmo TesseloPDF must be closed to proceed with the installation. Please close it and then "
    L"click Retry to continue.";

// The base constructor has already emptied the registry and made product_ when InstallUpdater
// writes to both. manager_ works with user_ and dialog_, which belong to the base and so outlive
// it.
class Install : public EngineTest {
 protected:
  Install() { InstallUpdater(); }

  // The module has no name unless a test gives it one, so that no usage report outlives the test.
  int Apply(const std::string& package, const InstallOptions& options = {},
            std::stop_token stop = {}) {
    // The package is written for every call, because an installation may delete it. module_ is
    // shared between calls: a name that a test sets stays for the following ones.
    test::WriteBytes(package_, package);
    return manager_->InstallModule(&module_, options, stop);
  }

  // A setup program under the editor's file name plays the editor, and -wait keeps it running. Its
  // own run is awaited and then forgotten, so that it does not appear among the setups a test
  // compares.
  test::Program StartEditor() {
    test::WriteBytes(product_ / kEditorProgram, SetupProgram());
    test::Program editor(product_ / kEditorProgram, L"-wait");
    EXPECT_TRUE(test::WaitUntil([] { return !SetupRuns().empty(); }));
    stand_in::ForgetSetupRuns();
    return editor;
  }

  // The arguments expected for entries that are programs. The folder comes without the final
  // backslash it has in the registry, which would escape the closing quote.
  std::wstring ApplicationForm() const {
    return L"/Appid=\"Velmo TesseloPDF\" /Dir=\"" + product_.native() +
           L"\" /Lang=en /verysilent TYPE=updater";
  }

  // Must be declared before module_, whose initialiser reads it.
  const fs::path package_ = root_ / "update.vzip";
  const std::unique_ptr<CScrivo_ModuleManager> manager_ = NewManager();
  MODULEINFO module_{.package_path = package_, .notify_window = dialog_.handle()};
};

// Keeps this thread's windows answering, since an installation sends messages to them.
int WaitFor(std::future<int>& result) {
  EXPECT_TRUE(test::WaitUntil(
      [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  // If the wait has run out, this still blocks until the worker ends. The future is empty
  // afterwards and can take another run.
  return result.get();
}

auto RunOf(const wchar_t* file_name) { return Field(&SetupRun::file_name, file_name); }

TEST_F(Install, GoesFromTheListToTheUsageReport) {
  // The second entry is a patch that ends with code 8, and the installation is still expected to
  // succeed.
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
  // Checked between download and installation, as the package is deleted once it has been
  // installed.
  EXPECT_THAT(FilesIn(packages_), ElementsAre(L"ocr.vzip"));

  EXPECT_EQ(manager_->InstallModule(manager_->ModuleAt(0), {}), kInstallSucceeded);
  EXPECT_THAT(SetupRuns(), ElementsAre(SetupRun{L"setup.exe", ApplicationForm()},
                                       SetupRun{L"fix-exit8.exe", ApplicationForm()}));
  // All four phases, in order. Where the elevated step cannot start, phase 2 is missing and the
  // others still come.
  EXPECT_THAT(dialog_.Values(kMsgInstallPhase), ElementsAre(1, 2, 3, 4));
  // Two entries ran, but the editor gets one notice for the whole installation.
  EXPECT_THAT(editor_.notices(), ElementsAre(L"Velmo_Updater:OCR_de_de:"));
  EXPECT_THAT(FilesIn(packages_), IsEmpty());

  const auto reports = [&] { return service_.Requests(stand_in::kUsageReportPath); };
  // The report may arrive after InstallModule has returned, so it is awaited. The second one
  // describes the installation, with the module's name OCR_de_de split into a name and a language.
  ASSERT_TRUE(test::WaitUntil([&] { return reports().size() == 2; }));
  EXPECT_THAT(stand_in::UnsealReport(reports()[1].body),
              HasSubstr("<product id=\"4\" version=\"6.0.3.0514\" name=\"Velmo TesseloPDF\" "
                        "language=\"en_us\" edition=\"\"/>\r\n"
                        "<plug name=\"OCR\" language=\"de_de\" version=\"2.1\"/>"));
}

TEST_F(Install, RunsAnInstallerPackageOnlyWithThePublishersTransformsAndCabinets) {
  // With these two values the installer engine is expected to get de.mst; the fr.mst of the second
  // package is not chosen.
  WriteRegistryString(HKEY_LOCAL_MACHINE, kEditorKey, L"installLangid", L"49014d");
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"langid", L"49016");
  // A program that would be found first if the engine were searched for.
  test::WriteBytes(root_ / "msiexec.exe", SetupProgram());
  const fs::path before = fs::current_path();
  // The planted msiexec.exe now lies in the current folder, which Windows searches for a program
  // given without a path. It would record a run, and the check near the end finds none.
  fs::current_path(root_.path());

  const std::string package = InstallerPackage();
  EXPECT_EQ(Apply(PackUpdate({{"editor.msi", "updater", package}},
                             {{"de.mst", InstallerPackage()}, {"data1.cab", stand_in::Cabinet()}})),
            kInstallSucceeded);
  // The record joins the type, the product folder and the transform with bars, so a text that ends
  // in a bar means that no transform was applied.
  EXPECT_EQ(stand_in::InstalledProperties(), L"updater|" + product_.native() + L"|de.mst");
  // A transform that is not given to the engine may fail, and is left out.
  stand_in::ForgetSetupRuns();
  EXPECT_EQ(Apply(PackUpdate({{"editor.msi", "updater", package}},
                             {{"fr.mst", InstallerPackage(Signer::kOther)}})),
            kInstallSucceeded);
  EXPECT_EQ(stand_in::InstalledProperties(), L"updater|" + product_.native() + L'|');
  EXPECT_THAT(user_.shown, IsEmpty());

  // What changes or feeds the publisher's package is the publisher's: another maker's signature,
  // trusted as it may be, refuses the package, and so does a cabinet under any name.
  const std::pair<std::string, std::string> parts[] = {
      {"de.mst", InstallerPackage(Signer::kOther)},
      {"de.mst", InstallerPackage(Signer::kStranger)},
      {"de.mst", InstallerPackage(Signer::kNobody)},
      {"data1.cab", stand_in::Cabinet(Signer::kOther)},
      {"data1", stand_in::Cabinet(Signer::kOther)},
      {"fix.msp", InstallerPackage(Signer::kOther)},
  };
  // editor.msi is the same package that has just been installed twice, so the added part alone
  // causes each refusal, and the box must name that part. "data1" has no extension and has to be
  // recognised by its contents.
  for (const auto& [name, contents] : parts) {
    SCOPED_TRACE(name);
    stand_in::ForgetSetupRuns();
    user_.shown.clear();
    EXPECT_EQ(Apply(PackUpdate({{"editor.msi", "updater", package}}, {{name, contents}})),
              kInstallFailed);
    EXPECT_EQ(stand_in::InstalledProperties(), L"");
    EXPECT_THAT(user_.shown,
                ElementsAre(L"Fail to Install (" + std::wstring(name.begin(), name.end()) + L')'));
  }
  user_.shown.clear();
  EXPECT_THAT(user_.shown, IsEmpty());
  EXPECT_THAT(SetupRuns(), IsEmpty());
  // Windows does not delete a folder that is a process's current one, so the scratch folder could
  // not be removed without this.
  fs::current_path(before);
}

// Declining the prompt, or an updater that is not where the installation put it, or that lies in
// a folder that others may change, leaves nothing started: the installation ends as one whose
// entries all failed, and cleans up as such.
TEST_F(Install, WithoutTheElevatedStepNothingStartsAndTheDownloadIsCleanedUp) {
  // The row that changes the rights must come last: InstallUpdater puts the program back after
  // each round, but not the folder's rights.
  const std::function<void()> misplacings[] = {
      [&] { fs::remove(product_ / kUpdaterProgram); },
      // Wine shows that everyone may write as a mode that lets others write.
      [&] { ASSERT_TRUE(test::GiveRights(product_, kWritableByEveryone)); },
  };
  for (size_t index = 0; index < std::size(misplacings); ++index) {
    SCOPED_TRACE(index);
    misplacings[index]();
    // dialog_ keeps the phases of earlier rounds, since Values does not forget them. Their number
    // is taken first so that just the new ones are compared.
    const size_t earlier_phases = dialog_.Values(kMsgInstallPhase).size();
    EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallFailed);
    const std::vector<WPARAM> phases = dialog_.Values(kMsgInstallPhase);
    EXPECT_THAT(std::vector(phases.begin() + earlier_phases, phases.end()), ElementsAre(1, 3, 4));
    EXPECT_FALSE(fs::exists(package_));
    // The same failure with the user's own file: it is not a download, so it must stay.
    EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}}), {.local_package = true}), kInstallFailed);
    EXPECT_TRUE(fs::exists(package_));
    EXPECT_THAT(SetupRuns(), IsEmpty());
    EXPECT_THAT(user_.shown, IsEmpty());
    InstallUpdater();
  }
}

// The installation may record the product's folder in short (8.3) names.
TEST_F(Install, AnInstallationRecordedInShortNamesRunsTheInstallers) {
  // Replaces the long path that InstallUpdater recorded under the same key. The updater itself has
  // not moved, so the two spellings must be recognised as one folder.
  platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, kEditorKey, KEY_WRITE | KEY_WOW64_32KEY)
      .WriteString(kInstallPathValue, test::ShortForm(product_).native() + L'\\');
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallSucceeded);
  EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"setup.exe")));
}

TEST_F(Install, TheFirstFailureIsTheResultAndIsNotReported) {
  // Modules without a name send no report, so the name is needed for the last check to mean
  // anything.
  module_.name = L"Speller";
  // 3010 is the Windows Installer code for success with a restart pending, and is not taken as a
  // failure. The 1 from b is the first failure and gives kInstallDeclined; the 1603 from c does
  // not replace it, and d still runs.
  EXPECT_EQ(Apply(PackUpdate({{"a-exit3010.exe"}, {"b-exit1.exe"}, {"c-exit1603.exe"}, {"d.exe"}})),
            kInstallDeclined);
  EXPECT_THAT(SetupRuns(), SizeIs(4));
  EXPECT_THAT(editor_.notices(), SizeIs(1));
  EXPECT_FALSE(fs::exists(package_));

  // Another failure code of an entry comes back as the result unchanged, here 1603.
  EXPECT_EQ(Apply(PackUpdate({{"fix-exit1603.exe", "patch"}}), {.local_package = true}), 1603);
  EXPECT_TRUE(fs::exists(package_));
  EXPECT_EQ(Apply(Pack({{"setup.exe", SetupProgram()}})), kInstallFailed) << "no Setup.xml";
  EXPECT_THAT(service_.Requests(stand_in::kUsageReportPath), IsEmpty());
}

// A package that cannot be unpacked is of no use, and may fill the disk: it goes, unless it is the
// user's own file, and the user learns which one it was.
TEST_F(Install, APackageThatCannotBeUnpackedIsDeletedAndNamed) {
  std::string changed = PackUpdate({{"setup.exe"}});
  // One flipped bit is enough to make the package unreadable.
  changed[100] ^= 1;
  // 80 << 20 is 83,886,080 zero bytes, which pack into less than 64 << 10, or 65,536. The file's
  // own size therefore gives no hint, and the limit has to act on what comes out of it.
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
  // Three boxes in all: one for each of the two packages when not quiet, and one for the local
  // file. The quiet runs close the dialog too, but show nothing.
  const std::wstring reason = L"Failed to extract package. (update.vzip)";
  EXPECT_THAT(user_.shown, ElementsAre(reason, reason, reason));
}

TEST_F(Install, AttacksRunNothingAndTouchNothing) {
  const std::string signed_program = SetupProgram();
  std::string tampered = signed_program;
  // Changes a letter in the message of the DOS stub, which Windows does not run. The program would
  // work as before; only its signature no longer matches.
  tampered[tampered.find("DOS mode")] = 'X';
  // The unpack folder is two levels below the canaries.
  const fs::path outside = root_ / "canary.exe";
  // The engine deletes this file before it runs an East Asian language entry. The first case
  // carries such an entry, so the file's survival shows that the refusal comes before the
  // deletion.
  const fs::path font = product_ / "kwpdfcjk.bin";
  test::WriteBytes(outside, signed_program);
  test::WriteBytes(font, "font");
  // The list names a file outside the package, and the package does not contain it.
  const auto listing = [](const std::string& name) {
    return Pack({{"Setup.xml", "<setup><file name='" + name + "'/></setup>"}});
  };
  // A good setup.exe with one extra file beside it, so that the extra file is the only ground for
  // a refusal.
  const auto carrying = [](const std::string& name, const std::string& contents = "overwritten") {
    return PackUpdate({{"setup.exe"}}, {{name, contents}});
  };
  // The box names the file that broke the rule.
  const auto refused = [](const wchar_t* file) {
    // Left without a closing bracket because only the start of the text is compared. The cases add
    // the bracket to the name, except product.MSI, whose trailing dot and space may be shown in
    // more than one way.
    return L"Fail to Install (" + std::wstring(file);
  };
  constexpr wchar_t kBroken[] = L"Failed to extract package.";
  // Each with the start of the text that explains the refusal, if there is one.
  const std::tuple<const char*, std::string, std::wstring> attacks[] = {
      {"unsigned", PackUpdate({{"Eastern Asian Language.exe", "", SetupProgram(Signer::kNobody)}}),
       refused(L"Eastern Asian Language.exe)")},
      {"tampered", PackUpdate({{"setup.exe", "", tampered}}), refused(L"setup.exe)")},
      {"unknown authority", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kStranger)}}),
       refused(L"setup.exe)")},
      {"other signer", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kOther)}}),
       refused(L"setup.exe)")},
      {"partner", PackUpdate({{"setup.exe", "", SetupProgram(Signer::kPartner)}}),
       refused(L"setup.exe)")},
      // The list's spelling of a name is not the system's, yet the same file runs under it.
      {"other signer spelt otherwise",
       Pack({{"first.exe", signed_program},
             {"setup.exe", SetupProgram(Signer::kOther)},
             {"Setup.xml", "<s><file name='first'/><file name='.\\SETUP'/></s>"}}),
       refused(L"setup.exe)")},
      {"unsigned package", PackUpdate({{"a.msi", "updater", InstallerPackage(Signer::kNobody)}}),
       refused(L"a.msi)")},
      {"other's package", PackUpdate({{"a.msi", "updater", InstallerPackage(Signer::kOther)}}),
       refused(L"a.msi)")},
      {"planted library", carrying("version.dll", SetupProgram(Signer::kNobody)),
       refused(L"version.dll)")},
      {"stranger's library in disguise", carrying("notes.txt", SetupProgram(Signer::kStranger)),
       refused(L"notes.txt)")},
      {"planted package", carrying("product.MSI. ", InstallerPackage(Signer::kNobody)),
       refused(L"product.MSI")},
      {"planted package in disguise", carrying("product.dat", InstallerPackage(Signer::kNobody)),
       refused(L"product.dat)")},
      {"planted patch", carrying("fix.msp", "patch"), refused(L"fix.msp)")},
      {"planted cabinet", carrying("data1", "MSCF and so on"), refused(L"data1)")},
      {"endless list",
       Pack({{"setup.exe", signed_program},
             {"Setup.xml", "<s><file name='setup'/></s>" + std::string(kLongestDocument, ' ')}}),
       L""},
      {"entry climbs", carrying("..\\..\\canary.exe"), kBroken},
      {"entry climbs by slashes", carrying("./../../canary.exe"), kBroken},
      {"entry is absolute", carrying(outside.string()), kBroken},
      {"entry is a stream", carrying("setup.exe:stream"), kBroken},
      {"list climbs", listing("..\\..\\canary"), L""},
      {"list is absolute", listing(outside.string()), L""},
  };
  // The canary and the font file are shared by all cases and not written again, so damage done by
  // one case would also show in the later ones.
  for (const auto& [attack, package, explanation] : attacks) {
    SCOPED_TRACE(attack);
    user_.shown.clear();
    EXPECT_EQ(Apply(package), kInstallFailed);
    EXPECT_THAT(SetupRuns(), IsEmpty());
    EXPECT_EQ(stand_in::InstalledProperties(), L"");
    EXPECT_TRUE(test::ReadBytes(outside) == signed_program);
    EXPECT_TRUE(fs::exists(font));
    EXPECT_THAT(FilesIn(temporary_), IsEmpty());
    // An empty explanation means that the user is told nothing, not that the text does not matter.
    if (explanation.empty()) {
      EXPECT_THAT(user_.shown, IsEmpty());
    } else {
      EXPECT_THAT(user_.shown, ElementsAre(StartsWith(explanation)));
    }
  }

  // The quote in the name would close the quoted argument and turn the rest into a switch of its
  // own. Nothing may start, and the editor gets no notice.
  module_.is_common = true;
  module_.name = L"x\" /Run=\"evil";
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_THAT(editor_.notices(), IsEmpty());
}

TEST_F(Install, ThePublisherIsKnownByNameAcrossRenewals) {
  const fs::path file = root_ / "program.exe";
  // The opened file lives only as long as the return expression, so its handle is closed before
  // the next signer's program is written to the same path.
  const auto passes = [&](Signer signer, const signature_check::SignerRule& rule) {
    test::WriteBytes(file, SetupProgram(signer));
    return static_cast<bool>(signature_check::OpenFileSignedBy(file, std::span(&rule, 1)));
  };
  using Rule = signature_check::SignerRule;
  const Rule by_name = Rule::FromSettings(stand_in::kPublisherName, L"", L"");
  const Rule narrowed =
      Rule::FromSettings(stand_in::kPublisherName, stand_in::TrustedAuthorityFingerprint(), L"");
  // The list mixes commas, semicolons and blanks, and starts with an entry too short to be a
  // fingerprint, which must not spoil those after it.
  const Rule by_fingerprints =
      Rule::FromSettings(L"", L"",
                         L"00:11, " + stand_in::Fingerprint(Signer::kOther) + L" ;" +
                             stand_in::Fingerprint(Signer::kStranger));
  // The impostor bears the publisher's name under another authority, so it passes by name alone
  // and fails once the rule is narrowed. The stranger fails by fingerprint although the list
  // contains its certificate: a listed fingerprint does not make up for an unknown authority.
  const std::tuple<Signer, bool, bool, bool> cases[] = {
      // signer, by name, narrowed to the authority, by fingerprint
      {Signer::kPublisher, true, true, false}, {Signer::kRenewed, true, true, false},
      {Signer::kImpostor, true, false, false}, {Signer::kStranger, false, false, false},
      {Signer::kOther, false, false, true},    {Signer::kNobody, false, false, false},
  };
  for (const auto& [signer, named, narrow, fingerprinted] : cases) {
    SCOPED_TRACE(static_cast<int>(signer));
    EXPECT_EQ(passes(signer, by_name), named);
    EXPECT_EQ(passes(signer, narrowed), narrow);
    EXPECT_EQ(passes(signer, by_fingerprints), fingerprinted);
    // A rule that sets nothing must match nobody, not everybody.
    EXPECT_FALSE(passes(signer, Rule{}));
    // Without a rule the signer's identity does not matter, only whether Windows accepts the
    // signature, so the other maker passes here as well.
    EXPECT_EQ(static_cast<bool>(signature_check::OpenTrustedFile(file)),
              signer != Signer::kStranger && signer != Signer::kNobody);
  }

  // The renewed certificate installs with the machine's settings as they are.
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe", "", SetupProgram(Signer::kRenewed)}})),
            kInstallSucceeded);
  // Overrides stay in force from one Apply to the next, so the order of these steps matters.
  service_.Override(settings::kPublisherIssuer, L"Another authority");
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallFailed);
  service_.Override(settings::kPublisherIssuer, L"");
  service_.Override(settings::kPublisherName, L"");
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallFailed);
  service_.Override(settings::kPublisherCertificate, stand_in::Fingerprint(Signer::kPublisher));
  EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}})), kInstallSucceeded);
  // The renewed certificate's setup and the last one. The two refused installations in between
  // started nothing.
  EXPECT_THAT(SetupRuns(), SizeIs(2));
}

TEST_F(Install, AVerifiedFileCannotBeChangedOrReplaced) {
  const fs::path file = root_ / "product.msi";
  test::WriteBytes(file, InstallerPackage());
  // The open handle is what holds the file: both attempts below fail because of it, so it has to
  // stay open for as long as the verdict is to be relied on.
  const platform::UniqueFile verified = signature_check::OpenTrustedFile(file);
  ASSERT_TRUE(verified);
  EXPECT_FALSE(platform::CreateForWriting(file));
  EXPECT_FALSE(MoveFileW(file.c_str(), (root_ / "moved").c_str()));
}

TEST_F(Install, AsksForTheEditorToBeClosedWhereAnEntryNeedsThat) {
  const test::Program editor = StartEditor();
  user_.answer = [] { return IDCANCEL; };
  // With quiet set, the package goes through beside the open editor and no question is asked. The
  // patch ends with code 1, which does not make the result a failure here, unlike the plain entry
  // in the test of the first failure.
  EXPECT_EQ(Apply(PackUpdate({{"plain.exe"}, {"fix-exit1.exe", "patch"}}), {.quiet = true}),
            kInstallSucceeded);
  EXPECT_THAT(user_.shown, IsEmpty());

  stand_in::ForgetSetupRuns();
  // Cancelling at the patch also stops the plain entry, which needs no closed editor. The package
  // is kept, although it is not marked as local, so the user can try again.
  EXPECT_EQ(Apply(PackUpdate({{"fix.exe", "patch"}, {"plain.exe"}})), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_TRUE(fs::exists(package_));

  // The user retries once in vain, then closes the editor.
  user_.shown.clear();
  user_.answer = [&] {
    // shown already includes the question being answered. At size 1 the answer is Retry with the
    // editor still open, which brings the question back; at size 2 the editor is ended first. Its
    // name is spelt in another case, so processes must be matched without regard to case.
    if (user_.shown.size() == 2) {
      CScrivo_ModuleManager::EndEditorProcesses(L"velmotesselopdf.EXE");
      EXPECT_TRUE(test::WaitUntil([] { return !CScrivo_ModuleManager::IsEditorRunning(); }));
    }
    return IDRETRY;
  };
  // With this value set, the arguments of the updater entry are expected to end in
  // /IsDefaultSearch.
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
  // As an updater entry it needs the editor closed, and the user cancels. The entry will not run,
  // so the old font file must still be there.
  EXPECT_EQ(Apply(PackUpdate({{"Eastern Asian Language Support.exe", "updater"}})), kInstallFailed);
  EXPECT_TRUE(fs::exists(font));

  const std::string package = PackUpdate({{"Eastern Asian Language Support.exe"}});
  // An open handle keeps the font file from being deleted, and the installation must fail rather
  // than run the replacement beside the old file. The second box shown comes from this run.
  platform::UniqueFile in_use = platform::OpenForReading(font);
  EXPECT_EQ(Apply(package), kInstallFailed);
  EXPECT_THAT(user_.shown, SizeIs(2));

  // Frees the file, so the same package now goes through. It is a plain entry, so the open editor
  // brings up no question.
  in_use.reset();
  EXPECT_EQ(Apply(package), kInstallSucceeded);
  EXPECT_THAT(user_.shown, SizeIs(2));
  EXPECT_FALSE(fs::exists(font));
}

TEST_F(Install, OtherMakersSignedFilesAndDataMayComeAlong) {
  // The other maker's cabinet and patch are refused when the list runs an installer package, which
  // they could feed or change. Here the list runs setup.exe alone, so they are only files that
  // came along.
  const std::pair<const char*, std::vector<stand_in::PackedFile>> packages[] = {
      {"a runtime signed by its maker", {{"runtime.dll", SetupProgram(Signer::kOther)}}},
      {"a library of the partner in disguise", {{"notes.txt", SetupProgram(Signer::kPartner)}}},
      {"a manifest and a configuration",
       {{"setup.exe.manifest", "<assembly/>"}, {"setup.exe.config", "<configuration/>"}}},
      {"an external cabinet", {{"data1.cab", stand_in::Cabinet(Signer::kOther)}}},
      {"a package and a patch that the list leaves out",
       {{"component.msi", InstallerPackage(Signer::kOther)},
        {"fix.msp", InstallerPackage(Signer::kOther)}}},
  };
  for (const auto& [package, files] : packages) {
    SCOPED_TRACE(package);
    stand_in::ForgetSetupRuns();
    EXPECT_EQ(Apply(PackUpdate({{"setup.exe"}}, files)), kInstallSucceeded);
    EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"setup.exe")));
    EXPECT_THAT(user_.shown, IsEmpty());
  }
  EXPECT_THAT(FilesIn(temporary_), IsEmpty());
}

// Where the first entry that has run was started: the unpack folder of the step's own.
fs::path StartedFrom() {
  const std::vector<stand_in::SetupPlace> places = SetupPlaces();
  // Empty as long as no entry has started, so callers wait for SetupPlaces first.
  return places.empty() ? fs::path() : fs::path(places.front().folder);
}

// The unpack folder of a step that runs, found under the staging root.
fs::path StagedPackage() {
  // With an error code, a missing root gives an empty path instead of an exception. The first
  // folder that holds a package is taken, so no second step may be under way.
  std::error_code none;
  for (const fs::path& step : fs::directory_iterator(StagingRootPath(), none)) {
    if (fs::is_directory(step / "package")) return step / "package";
  }
  return {};
}

bool IsLink(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has all bits set, the link bit included, so without the first test a missing
  // file would count as a link. The attributes are those of the link itself, not of its target.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST_F(Install, EntriesStartInTheStepsOwnFolderAndAnythingAddedStopsThePackage) {
  const std::string package = PackUpdate({{"first-wait.exe"}, {"second.exe"}},
                                         {{"own.dll", SetupProgram()},
                                          {"runtime.dll", SetupProgram(Signer::kOther)},
                                          {"empty.txt", ""}});
  // InstallModule does not return before the package is done, so it runs on a worker. This thread
  // inspects the folder while first-wait.exe is held.
  std::future<int> result = std::async(std::launch::async, [&] { return Apply(package); });
  EXPECT_TRUE(test::WaitUntil([] { return !SetupPlaces().empty(); }));
  const fs::path unpacked = StartedFrom();
  // In a folder of the step's own under the root that only administrators can change, which is
  // also where it works and keeps its temporary files; the user's side has nothing of the package.
  EXPECT_EQ(unpacked.parent_path().parent_path(), fs::path(StagingRootPath()));
  // The entry's own folder and its working folder are the same, and its temporary folder lies
  // beside them. The file list shows that nothing but the package's own files is there when the
  // first entry starts.
  EXPECT_THAT(stand_in::SetupPlaces(),
              ElementsAre(stand_in::SetupPlace{unpacked.native(),
                                               unpacked.native(),
                                               (unpacked.parent_path() / "temp").native(),
                                               {L"Setup.xml", L"empty.txt", L"first-wait.exe",
                                                L"own.dll", L"runtime.dll", L"second.exe"}}));
  EXPECT_THAT(FilesIn(temporary_), IsEmpty());
  // Every file, data too, is held against writing, and the folder against being renamed, so that
  // no link can take its place.
  for (const char* name : {"own.dll", "empty.txt", "Setup.xml"}) {
    EXPECT_FALSE(platform::CreateForWriting(unpacked / name)) << name;
  }
  EXPECT_FALSE(MoveFileW(unpacked.c_str(), (unpacked.native() + L"-moved").c_str()));

  // Wine does not enforce the rights, so files can be added as an elevated first entry could: a
  // second name for a judged one, elsewhere, and a library beside it.
  const fs::path second_name = root_ / "own.dll";
  ASSERT_TRUE(CreateHardLinkW(second_name.c_str(), (unpacked / "own.dll").c_str(), nullptr));
  // The setup is released only after the second name exists, so the change is in place before the
  // step turns to second.exe.
  stand_in::ReleaseSetups();
  EXPECT_EQ(WaitFor(result), kInstallFailed);
  EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"first-wait.exe")));
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to Install (own.dll)"));
  EXPECT_FALSE(fs::exists(unpacked));
  fs::remove(second_name);

  stand_in::ForgetSetupRuns();
  user_.shown.clear();
  result = std::async(std::launch::async, [&] { return Apply(package); });
  EXPECT_TRUE(test::WaitUntil([] { return !SetupPlaces().empty(); }));
  // This library carries the same signature as the entries that may run. It is refused all the
  // same, because it was not there when the package was judged.
  test::WriteBytes(StartedFrom() / "version.dll", SetupProgram());
  stand_in::ReleaseSetups();
  EXPECT_EQ(WaitFor(result), kInstallFailed);
  EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"first-wait.exe")));
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to Install (version.dll)"));
}

// What the step judges is what its folder holds, each file opened through the folder and never
// through a link.
TEST_F(Install, ALinkUnderAnEntrysNameRefusesThePackage) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  test::WriteBytes(elsewhere / "signed.exe", SetupProgram());
  // Every plant leads to a properly signed program or to a folder, so the signature cannot be the
  // reason for the refusal. A second name matters because writing through it changes the same file
  // from elsewhere.
  const std::pair<const char*, std::function<void(const fs::path&)>> plants[] = {
      {"a second name elsewhere",
       [&](const fs::path& folder) {
         test::WriteBytes(folder / "setup.exe", SetupProgram());
         CreateHardLinkW((elsewhere / "second.exe").c_str(), (folder / "setup.exe").c_str(),
                         nullptr);
       }},
      {"a link to a signed program",
       [&](const fs::path& folder) { MakeLink(folder / "setup.exe", elsewhere / "signed.exe"); }},
      {"a link to a folder",
       [&](const fs::path& folder) { MakeLink(folder / "setup.exe", elsewhere); }}};
  int number = 0;
  for (const auto& [plant, make] : plants) {
    SCOPED_TRACE(plant);
    // A new folder for each plant, so that no case finds the files of the one before.
    const fs::path folder = root_ / ("judged" + std::to_string(++number));
    fs::create_directories(folder);
    test::WriteBytes(folder / "Setup.xml", "<s><file name='setup'/></s>");
    make(folder);
    const platform::UniqueHandle held = platform::OpenFolder(nullptr, folder);
    ASSERT_TRUE(held);
    // Uses the screening by itself, without an installation: the list is read through the held
    // folder, then judged, and only then are refusal and Passed asked. The refusal has the name
    // found in the folder, setup.exe, though the list says "setup".
    ScreenedPackage package(held.get(), folder);
    package.Judge(ParseSetupList(package.Read(L"Setup.xml", kLongestDocument), folder.native()),
                  L"");
    EXPECT_EQ(package.refusal(), L"setup.exe");
    EXPECT_FALSE(package.Passed(folder / "setup.exe"));
    fs::remove(elsewhere / "second.exe");
  }
}

// Whatever stands at the name of a folder of the step, nothing is written through it.
TEST_F(Install, NoLinkStandsInForTheStepsFolders) {
  const fs::path target = root_ / "target";
  fs::create_directories(target);
  test::WriteBytes(target / "kept", "kept");

  // Windows moves a link at the root aside; Wine, which cannot open it as itself, gives up.
  const fs::path root = StagingRootPath();
  fs::remove_all(root);
  MakeLink(root, target);
  // Both outcomes are allowed, so the result is compared only if the link is still there. The
  // target must be untouched in either case.
  const int linked = Apply(PackUpdate({{"setup.exe"}}));
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{L"kept"});
  if (IsLink(root)) {
    EXPECT_EQ(linked, kInstallFailed);
    // The staging root is not in the scratch folder and the fixture does not empty it, so a link
    // left here would meet the next test.
    RemoveLink(root);
  }

  // A folder that the step makes is a new one, or none.
  const fs::path staging = root_ / "staging";
  fs::create_directories(staging);
  const platform::UniqueHandle held = platform::OpenFolder(nullptr, staging);
  const StepFolder step = StepFolder::Create(held.get());
  ASSERT_TRUE(step);
  // staging was empty, so its first entry is the folder that the step has just made under a name
  // of its own choice.
  const fs::path made = fs::directory_iterator(staging)->path();
  MakeLink(made / "package", target);
  // The name is taken, and an existing entry must not be accepted in place of a new folder. The
  // next line shows that the step can still create others.
  EXPECT_FALSE(step.CreateFolder(L"package"));
  EXPECT_TRUE(step.CreateFolder(L"other"));
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{L"kept"});

  // Steps that ended long ago are deleted, not what their links lead to.
  const fs::path stale = staging / "step-1-2-3";
  Put(stale / "package" / "setup.exe", "old");
  MakeLink(stale / "package" / "link", target);
  // Its name does not have the form of a step's folder, so the deletion must pass it by.
  Put(staging / "other" / "file", "not a step's");
  RemoveStaleSteps(held.get());
  EXPECT_FALSE(fs::exists(stale / "package" / "setup.exe"));
  EXPECT_TRUE(fs::exists(staging / "other" / "file"));
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{L"kept"});
}

TEST_F(Install, AFileAddedWhileAQuestionIsShownRunsNothing) {
  const test::Program editor = StartEditor();
  // Runs while the question is on screen, when the package is already staged and judged. The
  // editor is really closed before Retry, so the added file is the only thing left that can stop
  // the installation. It is empty and plain data: being new is enough.
  user_.answer = [&] {
    test::WriteBytes(StagedPackage() / "helper.txt", "");
    CScrivo_ModuleManager::EndEditorProcesses(kEditorProgram);
    EXPECT_TRUE(test::WaitUntil([] { return !CScrivo_ModuleManager::IsEditorRunning(); }));
    return IDRETRY;
  };
  EXPECT_EQ(Apply(PackUpdate({{"editor.exe", "updater"}})), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_THAT(user_.shown, ElementsAre(kCloseEditor, L"Fail to Install (helper.txt)"));
}

TEST_F(Install, AStopLetsTheStartedInstallerFinishAndStartsNoOther) {
  const std::string package = PackUpdate({{"first-wait.exe"}, {"second.exe"}});
  std::stop_source stop;
  std::future<int> result =
      std::async(std::launch::async, [&] { return Apply(package, {}, stop.get_token()); });
  EXPECT_TRUE(test::WaitUntil([] { return !SetupPlaces().empty(); }));
  // Running alone does not keep a program from being renamed; the step's handle does.
  const fs::path unpacked = StartedFrom();
  EXPECT_FALSE(MoveFileW((unpacked / "first-wait.exe").c_str(), (unpacked / "moved").c_str()));
  // Shows that an open handle is the reason for the failure. It has to be read before another
  // Windows call replaces the code.
  EXPECT_EQ(GetLastError(), DWORD{ERROR_SHARING_VIOLATION});
  // The stop is requested while the first entry is still held, so the step must notice it between
  // that entry's end and the start of second.exe.
  stop.request_stop();
  stand_in::ReleaseSetups();
  EXPECT_EQ(WaitFor(result), kInstallFailed);
  EXPECT_THAT(SetupRuns(), ElementsAre(RunOf(L"first-wait.exe")));
  // One entry did run, so the editor is told, although the result is a failure.
  EXPECT_THAT(editor_.notices(), SizeIs(1));
}

TEST_F(Install, RestartingReplacesTheEditorsProcess) {
  const test::Program editor = StartEditor();
  manager_->RestartEditor();
  // The old process must end by itself with code 0, although it was started to wait.
  EXPECT_EQ(editor.WaitForExit(), DWORD{0});
  // The new process gets no arguments. Without -wait it ends on its own, which the last check
  // relies on.
  const std::vector<SetupRun> restarted = {{kEditorProgram, L""}};
  EXPECT_EQ(test::WaitForValue(SetupRuns, restarted), restarted);
  EXPECT_TRUE(test::WaitUntil([] { return !CScrivo_ModuleManager::IsEditorRunning(); }));
}

}  // namespace
// An elevated program of the same user gets the variables of that user's registry, which the
// user's own programs can change: what the step starts takes the machine's instead.
TEST(StagedEnvironment, HoldsTheMachinesValuesAlone) {
  std::wstring windows(MAX_PATH, L'\0');
  // The returned length does not count the final NUL, so the string becomes the bare path.
  windows.resize(GetWindowsDirectoryW(windows.data(), MAX_PATH));
  const auto user = platform::RegistryKey::Create(HKEY_CURRENT_USER, L"Environment");
  // One name that the machine does not have and one that it does. The first must be absent from
  // the result, the second must come with the machine's value. Both are planted in the user's
  // registry and in this process, so taking either source would show.
  const std::pair<const wchar_t*, const wchar_t*> planted[] = {{L"TESSELO_PLANTED", L"C:\\planted"},
                                                               {L"windir", L"C:\\planted"}};
  for (const auto& [name, value] : planted) {
    user.WriteString(name, value);
    SetEnvironmentVariableW(name, value);
  }
  // Set in this process alone, to show that the block is not built from the caller's variables
  // either.
  SetEnvironmentVariableW(L"TESSELO_KEPT", L"kept");
  const std::wstring block = EnvironmentForStagedProgram(L"C:\\step\\temp");
  // Everything planted is removed before the first check, so that a failed one leaves neither the
  // registry nor this process changed for later tests.
  for (const auto& [name, value] : planted) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", name);
  }
  SetEnvironmentVariableW(L"TESSELO_PLANTED", nullptr);
  SetEnvironmentVariableW(L"windir", windows.c_str());
  SetEnvironmentVariableW(L"TESSELO_KEPT", nullptr);

  std::map<std::wstring, std::wstring> variables;
  // The block is a row of strings that each end in a NUL, with an empty one at the end. For "A=1"
  // and "B=2", at goes from 0 to 4 to 8, where it meets the closing NUL and stops.
  for (size_t at = 0; at < block.size() && block[at]; at = block.find(L'\0', at) + 1) {
    const std::wstring entry(block.data() + at);
    // The search starts at the second character because Windows keeps variables whose names begin
    // with an equals sign, such as "=C:".
    const size_t equals = entry.find(L'=', 1);
    std::wstring name = entry.substr(0, equals);
    // Windows ignores case in variable names, so they are compared in capitals and "windir" is
    // found however it is spelt.
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    variables[name] = entry.substr(equals + 1);
  }
  EXPECT_FALSE(variables.contains(L"TESSELO_PLANTED"));
  EXPECT_EQ(variables[L"WINDIR"], windows);
  EXPECT_FALSE(variables.contains(L"TESSELO_KEPT"));
  EXPECT_EQ(variables[L"TEMP"], L"C:\\step\\temp");
  EXPECT_EQ(variables[L"TMP"], L"C:\\step\\temp");
}

}  // namespace updater
