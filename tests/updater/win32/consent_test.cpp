// What runs as administrator is what the administrator approved, and nothing of the user's reaches
// it. The user's side is played here as someone who may lie: it asks for the step with one plan and
// then serves the pipe itself.
#include <algorithm>
#include <functional>
#include <map>

#include "platform/files.h"
#include "platform/protected_files.h"
#include "platform/registry_key.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/step_messages.h"
#include "updater/step_protocol.h"
#include "updater/win32/package_plan.h"
#include "updater/win32/step_client.h"
#include "updater/win32/step_places.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::Pack;
using stand_in::PackUpdate;
using stand_in::SetupProgram;
using stand_in::SetupRun;
using stand_in::SetupRuns;
using stand_in::Signer;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Rights that let everyone change the folder.
constexpr wchar_t kWritableByEveryone[] =
    L"O:BAG:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1201bf;;;WD)";

class Consent : public EngineTest {
 protected:
  Consent() { InstallUpdater(); }

  // The plan that the user's side would show for the package.
  std::wstring PlanOf(const std::string& package, std::wstring_view transform = L"") {
    test::WriteBytes(package_, package);
    StepPlan plan;
    EXPECT_EQ(PlanPackage(package_, {}, transform, plan), ExtractResult::kExtracted);
    return FormatStepPlan(plan).value_or(L"");
  }

  // Starts the step with `plan`, asks for `job` and sends `package`, saying yes to every question.
  // Gives the step's last word: "finished", "refused" and the file that it names (or "the
  // package"), or what ended the talk.
  static std::wstring Serve(std::wstring_view plan, const std::string& package,
                            StepMessage job = StepMessage::kInstall) {
    std::optional<StepChannel> step = StartElevatedStep(plan);
    if (!step) return L"(no step)";
    bool sent = step->Send(MessageWriter(job));
    for (size_t at = 0; sent && at < package.size(); at += kLongestPackagePiece) {
      const std::string_view piece = std::string_view(package).substr(at, kLongestPackagePiece);
      sent = step->Send(
          MessageWriter(StepMessage::kPackagePiece).AddBytes(std::as_bytes(std::span(piece))));
    }
    if (sent) step->Send(MessageWriter(StepMessage::kPackagePiece).AddBytes({}));
    for (;;) {
      const std::string message = step->Receive();
      MessageReader reader(message);
      switch (reader.kind().value_or(StepMessage{})) {
        case StepMessage::kMayStart:
          step->Send(MessageWriter(StepMessage::kAnswer).Add(true));
          break;
        case StepMessage::kRefused: {
          const std::wstring file = reader.Text(MAX_PATH).value_or(L"?");
          return L"refused " + (file.empty() ? L"the package" : file);
        }
        case StepMessage::kFinished:
          return L"finished";
        case StepMessage::kUnpacked:
        case StepMessage::kEntryEnded:
          break;
        default:
          return L"(ended)";
      }
    }
  }

  std::wstring ApplicationForm() const {
    return L"/Appid=\"Velmo TesseloPDF\" /Dir=\"" + product_.native() +
           L"\" /Lang=en /verysilent TYPE=updater";
  }

  const fs::path package_ = root_ / "update.vzip";
};

TEST_F(Consent, OnlyWhatTheAdministratorApprovedStarts) {
  const std::string approved = PackUpdate({{"setup.exe", "/plain"}, {"fix.exe", "patch"}});
  const std::wstring plan = PlanOf(approved);
  EXPECT_THAT(plan, AllOf(StartsWith(L"install run \"setup.exe\" \"/plain\" sha256="),
                          testing::HasSubstr(L" run \"fix.exe\" \"patch\" sha256=")));
  // Every other file is counted and fixed too.
  const std::wstring with_files = PlanOf(PackUpdate(
      {{"setup.exe"}}, {{"runtime.dll", SetupProgram(Signer::kOther)}, {"setup.exe.config", ""}}));
  EXPECT_THAT(with_files, AllOf(testing::HasSubstr(L" with 2 files sha256="),
                                Not(testing::HasSubstr(L"runtime.dll"))));

  // As approved, with the command lines that the entries always get, from the step's own folder.
  EXPECT_EQ(Serve(plan, approved), L"finished");
  EXPECT_THAT(SetupRuns(), ElementsAre(SetupRun{L"setup.exe", ApplicationForm()},
                                       SetupRun{L"fix.exe", ApplicationForm()}));
  const std::vector<stand_in::SetupPlace> places = stand_in::SetupPlaces();
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(fs::path(places[0].folder).parent_path().parent_path(), fs::path(StagingRootPath()));

  const auto listing = [](const std::string& list) {
    return Pack({{"setup.exe", SetupProgram()}, {"fix.exe", SetupProgram()}, {"Setup.xml", list}});
  };
  const std::pair<const char*, std::string> others[] = {
      {"other parameters",
       PackUpdate({{"setup.exe", "-license \"C:\\Windows\\System32\""}, {"fix.exe", "patch"}})},
      {"parameters added",
       PackUpdate({{"setup.exe", "/plain /l*v C:\\x.log"}, {"fix.exe", "patch"}})},
      {"an entry more", PackUpdate({{"setup.exe", "/plain"}, {"fix.exe", "patch"}, {"more.exe"}})},
      {"an entry fewer", PackUpdate({{"setup.exe", "/plain"}})},
      {"another order", PackUpdate({{"fix.exe", "patch"}, {"setup.exe", "/plain"}})},
      {"another folder form", listing("<s><file name='setup' parameter='/plain' iscommon='true'/>"
                                      "<file name='fix' parameter='patch'/></s>")},
  };
  for (const auto& [other, package] : others) {
    SCOPED_TRACE(other);
    stand_in::ForgetSetupRuns();
    EXPECT_EQ(Serve(plan, package), L"refused Setup.xml");
    EXPECT_THAT(SetupRuns(), IsEmpty());
  }
  // A library, even one that the system trusts, or a configuration that was not approved.
  stand_in::ForgetSetupRuns();
  for (const auto& [name, contents] :
       {std::pair<std::string, std::string>{"version.dll", SetupProgram(Signer::kOther)},
        {"setup.exe.config", "<configuration><runtime/></configuration>"}}) {
    EXPECT_EQ(Serve(plan, PackUpdate({{"setup.exe", "/plain"}, {"fix.exe", "patch"}},
                                     {{name, contents}})),
              L"refused the package");
  }
  EXPECT_THAT(SetupRuns(), IsEmpty());
  // Another of the publisher's programs under an approved name.
  stand_in::ForgetSetupRuns();
  EXPECT_EQ(Serve(plan, PackUpdate({{"setup.exe", "/plain", SetupProgram(Signer::kRenewed)},
                                    {"fix.exe", "patch"}})),
            L"refused setup.exe");
  EXPECT_THAT(SetupRuns(), IsEmpty());

  // The plan holds one job: an offer check is approved for nothing else.
  EXPECT_EQ(Serve(L"offercheck", approved), L"(ended)");
  EXPECT_THAT(SetupRuns(), IsEmpty());
}

// A package may hold hundreds of files besides its entries: their number and one digest stand for
// them in what the administrator approves, and any of them that differs refuses the package.
TEST_F(Consent, ThePackagesOtherFilesAreFixedAsAWhole) {
  std::vector<stand_in::PackedFile> files;
  for (int index = 0; index < 300; ++index) {
    files.push_back({"page" + std::to_string(index) + ".txt", "page " + std::to_string(index)});
  }
  const auto packed = [](const std::vector<stand_in::PackedFile>& others) {
    return PackUpdate({{"setup.exe", "/plain"}}, others);
  };
  const std::wstring plan = PlanOf(packed(files));
  EXPECT_THAT(plan, testing::HasSubstr(L" with 300 files sha256="));

  // As the user installs it, from where PlanOf() put it.
  MODULEINFO module{.package_path = package_, .notify_window = dialog_.handle()};
  EXPECT_EQ(NewManager()->InstallModule(&module, {.local_package = true}), kInstallSucceeded);
  EXPECT_THAT(SetupRuns(), ElementsAre(testing::Field(&SetupRun::file_name, L"setup.exe")));
  EXPECT_THAT(user_.shown, IsEmpty());

  const std::pair<const char*, std::function<void(std::vector<stand_in::PackedFile>&)>> changes[] =
      {
          {"a file changed", [](auto& others) { others[150].contents += '.'; }},
          {"a file missing", [](auto& others) { others.erase(others.begin() + 150); }},
          {"a file renamed", [](auto& others) { others[150].name = "page150.dat"; }},
          {"a file added",
           [](auto& others) {
             others.push_back({"version.dll", SetupProgram()});
           }},
      };
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    std::vector<stand_in::PackedFile> others = files;
    apply(others);
    stand_in::ForgetSetupRuns();
    EXPECT_EQ(Serve(plan, packed(others)), L"refused the package");
    EXPECT_THAT(SetupRuns(), IsEmpty());
  }
}

TEST_F(Consent, TheTransformIsTheApprovedOne) {
  const std::string editor = stand_in::InstallerPackage();
  const std::string approved =
      PackUpdate({{"editor.msi", "updater", editor}}, {{"de.mst", stand_in::InstallerPackage()}});
  const std::wstring plan = PlanOf(approved, L"de.mst");
  EXPECT_THAT(plan, testing::HasSubstr(L" transform \"de.mst\" sha256="));
  EXPECT_EQ(Serve(PlanOf(approved), approved), L"finished");
  EXPECT_EQ(stand_in::InstalledProperties(), L"updater|" + product_.native() + L'|');
  EXPECT_EQ(Serve(plan, approved), L"finished");
  EXPECT_EQ(stand_in::InstalledProperties(), L"updater|" + product_.native() + L"|de.mst");

  stand_in::ForgetSetupRuns();
  for (const std::string& other :
       {PackUpdate({{"editor.msi", "updater", editor}}),
        PackUpdate({{"editor.msi", "updater", editor}},
                   {{"de.mst", stand_in::InstallerPackage(Signer::kRenewed)}})}) {
    EXPECT_EQ(Serve(plan, other), L"refused de.mst");
    EXPECT_EQ(stand_in::InstalledProperties(), L"");
  }
}

TEST_F(Consent, AListThatCannotBeShownWholeIsNeitherApprovedNorRun) {
  // The step refuses what could not have been shown whole, however it is asked.
  const std::string package = PackUpdate({{"setup.exe", "/S"}});
  const std::wstring plan = PlanOf(package);
  const std::wstring hidden = plan.substr(0, plan.find(L"/S")) + L"/S" + std::wstring(300, L' ') +
                              L"/evil" + plan.substr(plan.find(L"/S") + 2);
  EXPECT_EQ(Serve(hidden, package), L"(no step)");
  EXPECT_EQ(Serve(plan + L"\n", package), L"(no step)");
  EXPECT_THAT(SetupRuns(), IsEmpty());

  // The user's side asks nobody to approve such a list, and says why nothing was installed.
  test::WriteBytes(package_, PackUpdate({{"setup.exe", "/S\r\n/evil"}}));
  MODULEINFO module{.package_path = package_, .notify_window = dialog_.handle()};
  EXPECT_EQ(NewManager()->InstallModule(&module, {}), kInstallFailed);
  EXPECT_THAT(SetupRuns(), IsEmpty());
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to Install (Setup.xml)"));
}

// Values that a standard user sets in either of the user's keys, which the system gives to that
// user's elevated programs too.
TEST_F(Consent, NothingOfTheUsersEnvironmentReachesWhatTheStepStarts) {
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetWindowsDirectoryW(windows.data(), MAX_PATH));
  const std::pair<const wchar_t*, const wchar_t*> planted[] = {
      {L"Volatile Environment", L"COR_ENABLE_PROFILING"},
      {L"Volatile Environment", L"COR_PROFILER_PATH"},
      {L"Volatile Environment", L"TESSELO_VOLATILE"},
      {L"Volatile Environment", L"windir"},
      {L"Environment", L"TESSELO_USER"},
      {L"Environment", L"ComSpec"},
  };
  std::map<std::wstring, std::wstring> before;
  for (const auto& [key, name] : planted) {
    platform::RegistryKey::Create(HKEY_CURRENT_USER, key).WriteString(name, L"C:\\planted");
    std::wstring value(32767, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    before[name] = value;
    // As the system gives it to the user's processes.
    SetEnvironmentVariableW(name, L"C:\\planted");
  }

  test::WriteBytes(package_, PackUpdate({{"setup.exe"}}));
  MODULEINFO module{.package_path = package_, .notify_window = dialog_.handle()};
  EXPECT_EQ(NewManager()->InstallModule(&module, {.local_package = true}), kInstallSucceeded);
  // And the partner's offer check.
  const fs::path check = product_ / kOfferCheckFolder;
  fs::create_directories(check);
  for (const wchar_t* name : kOfferCheckFiles) {
    test::WriteBytes(check / name, SetupProgram(Signer::kPartner));
  }
  EXPECT_EQ(Serve(L"offercheck", "", StepMessage::kOfferCheck), L"finished");

  for (const auto& [key, name] : planted) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    SetEnvironmentVariableW(name, before[name].empty() ? nullptr : before[name].c_str());
  }
  const std::vector<std::vector<std::wstring>> environments = stand_in::SetupEnvironments();
  ASSERT_THAT(SetupRuns(), ElementsAre(testing::Field(&SetupRun::file_name, L"setup.exe"),
                                       testing::Field(&SetupRun::file_name, L"Checkupdate.exe")));
  ASSERT_EQ(environments.size(), 2u);
  const std::vector<stand_in::SetupPlace> places = stand_in::SetupPlaces();
  for (size_t index = 0; index < environments.size(); ++index) {
    SCOPED_TRACE(index);
    std::map<std::wstring, std::wstring> variables;
    for (const std::wstring& entry : environments[index]) {
      const size_t equals = entry.find(L'=', 1);
      std::wstring name = entry.substr(0, equals);
      CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
      variables[name] = entry.substr(equals + 1);
    }
    for (const auto& [key, name] : planted) {
      std::wstring upper = name;
      CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
      const auto found = variables.find(upper);
      EXPECT_TRUE(found == variables.end() || found->second != L"C:\\planted") << upper;
    }
    EXPECT_FALSE(variables.contains(L"TESSELO_VOLATILE"));
    EXPECT_FALSE(variables.contains(L"TESSELO_USER"));
    EXPECT_FALSE(variables.contains(L"COR_ENABLE_PROFILING"));
    EXPECT_FALSE(variables.contains(L"COR_PROFILER_PATH"));
    EXPECT_EQ(variables[L"WINDIR"], windows);
    // Its own temporary folder, in the step's folder.
    EXPECT_EQ(variables[L"TEMP"], places[index].temporary_folder);
    EXPECT_EQ(variables[L"TMP"], places[index].temporary_folder);
    EXPECT_EQ(fs::path(places[index].temporary_folder).parent_path().parent_path(),
              fs::path(StagingRootPath()));
  }
}

// The root lies in the product's folder, where no standard user can make or hold anything; here,
// where rights are not enforced, what holds it or a stale step in it blocks nothing.
TEST_F(Consent, AStagingRootHeldByAnotherProcessBlocksNothing) {
  const fs::path root = StagingRootPath();
  EXPECT_EQ(root.parent_path(), product_);
  const fs::path stale = root / "step-1-2-3";
  fs::create_directories(stale);
  const auto hold = [](const fs::path& folder) {
    return platform::UniqueHandle(CreateFileW(folder.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  {
    const platform::UniqueHandle held_root = hold(root);
    const platform::UniqueHandle held_step = hold(stale);
    // Anybody may read the product's folder, and so keep others from writing to it.
    const platform::UniqueHandle held_product(CreateFileW(product_.c_str(), GENERIC_READ,
                                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(held_root && held_step && held_product);
    EXPECT_EQ(Serve(PlanOf(PackUpdate({{"setup.exe"}})), PackUpdate({{"setup.exe"}})), L"finished");
    EXPECT_THAT(SetupRuns(), ElementsAre(testing::Field(&SetupRun::file_name, L"setup.exe")));
  }

  // A root that lets others change it is replaced; one that cannot be replaced because it is held
  // stops the installation, and the user learns that it failed.
  stand_in::ForgetSetupRuns();
  ASSERT_TRUE(test::GiveRights(root, kWritableByEveryone));
  EXPECT_EQ(Serve(PlanOf(PackUpdate({{"setup.exe"}})), PackUpdate({{"setup.exe"}})), L"finished");
  EXPECT_THAT(SetupRuns(), ElementsAre(testing::Field(&SetupRun::file_name, L"setup.exe")));
  EXPECT_FALSE(fs::exists(stale));

  ASSERT_TRUE(test::GiveRights(root, kWritableByEveryone));
  const platform::UniqueHandle held = hold(root);
  test::WriteBytes(package_, PackUpdate({{"setup.exe"}}));
  MODULEINFO module{.package_path = package_, .notify_window = dialog_.handle()};
  EXPECT_EQ(NewManager()->InstallModule(&module, {.local_package = true}), kInstallFailed);
  EXPECT_THAT(SetupRuns(), ElementsAre(testing::Field(&SetupRun::file_name, L"setup.exe")));
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to Install (update.vzip)"));
}

TEST(StagedCopy, IsHeldFromItsMakingUntilItIsLetGo) {
  const test::ScratchFolder scratch;
  const platform::UniqueHandle folder = platform::OpenFolder(nullptr, scratch.path());
  test::WriteBytes(scratch / "source.exe", "program");
  const platform::UniqueFile source = platform::OpenForReading(scratch / "source.exe");
  platform::UniqueFile copy = CopyAndHold(folder.get(), L"copy.exe", source.get());
  ASSERT_TRUE(copy);
  EXPECT_FALSE(platform::CreateForWriting(scratch / "copy.exe"));
  EXPECT_FALSE(MoveFileW((scratch / "copy.exe").c_str(), (scratch / "moved.exe").c_str()));
  EXPECT_FALSE(DeleteFileW((scratch / "copy.exe").c_str()));
  // What it holds can still be read and started.
  EXPECT_TRUE(platform::OpenForReading(scratch / "copy.exe"));
  copy.reset();
  EXPECT_EQ(test::ReadBytes(scratch / "copy.exe"), "program");
  EXPECT_FALSE(CopyAndHold(folder.get(), L"copy.exe", source.get())) << "a name that exists";
}

}  // namespace
}  // namespace updater
