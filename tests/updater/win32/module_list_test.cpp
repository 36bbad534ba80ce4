#include <set>

#include "language/language_codes.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/registry_strings.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::kUpdateListPath;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

std::string Offer(const std::string& name, const std::string& attributes = "") {
  return "<m result='true' url='http://h/p.vzip' name='" + name + "' " + attributes + "/>";
}

std::string ApplicationUpdate(const std::string& name, const std::string& version) {
  return Offer(name, "module_type='updater' version='" + version + "'");
}

class ModuleList : public EngineTest {
 protected:
  // Gives the found flag.
  bool Ask(const std::string& mode, const std::string& offers, bool skip_installed = true) {
    service_.Serve(kUpdateListPath, {"<addons>" + offers + "</addons>"});
    manager_ = NewManager(mode, skip_installed);
    manager_->RequestModuleList("Update List");
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    EXPECT_EQ(end.id, kMsgModuleListReady);
    EXPECT_EQ(end.lparam, reinterpret_cast<LPARAM>(&manager_->list_result()));
    return end.wparam;
  }

  // The listed modules; a queued one has a star.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    for (const auto& module : manager_->module_list()) {
      names.push_back(module->name + (module->queued ? L"*" : L""));
    }
    return names;
  }

  std::unique_ptr<CScrivo_ModuleManager> manager_;
};

TEST_F(ModuleList, AsksWithTheExactQueryOverHttps) {
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"nChooseLan", L"1");
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"langid", L"49016");
  Put(program_folder_ / "lang/de_de/lang_de_de.xml", stand_in::EncipherLanguageFile("<l/>"));
  ReloadLanguage();

  EXPECT_FALSE(Ask("Update List", ""));
  EXPECT_THAT(dialog_.Values(kMsgCheckProgress), ElementsAre(40, 60, 80, 50, 100));
  EXPECT_THAT(FilesIn(temporary_), IsEmpty());
  ASSERT_THAT(service_.Requests(), SizeIs(1));
  const stand_in::Request request = service_.Requests()[0];
  EXPECT_EQ(request.scheme, "https");
  EXPECT_EQ(request.target,
            "/addons/get_addons.php?addon=Update%20List&product=Tesselo&version=6.0&build=3.0514"
            "&language=lang_de_de&major=6&minor=1&codepage=1252&EmbededLanguage=de_de&platform=");
  const std::string blanks(25, ' ');
  EXPECT_THAT(request.headers,
              HasSubstr("Accept: audio/x-aiff, audio/basic, audio/midi," + blanks +
                        "audio/mpeg, audio/wav, image/jpeg, image/gif, image/jpg, image/png," +
                        blanks + "image/mng, image/bmp, text/plain, text/html, text/htm\n"));
}

TEST_F(ModuleList, TheQueryCarriesEditionModeAndAgent) {
  const auto query = [&] { return platform::Narrow(NewManager()->BuildUpdateQuery("x")); };
  const fs::path mode_file = program_folder_ / "VelmoUpdateMode.ini";
  Put(mode_file, "[TesseloPDFEditon]\nedition=dravonel\n[VelmoUpdateMode]\nmode=x\n");
  EXPECT_THAT(query(), EndsWith("&platform="));
  Put(mode_file, "[TesseloPDFEditon]\nedition=Corvanta\n[VelmoUpdateMode]\nmode=t\n");
  EXPECT_THAT(query(), EndsWith("&platform=&edition=Corvanta&mode=t"));

  // Written where a 32-bit installer puts them.
  const std::wstring key = L"SOFTWARE\\Velmo Software\\Velmo TesseloPDF";
  const auto write = [](const std::wstring& subkey, const wchar_t* name, const wchar_t* text) {
    platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, subkey, KEY_WRITE | KEY_WOW64_32KEY)
        .WriteString(name, text);
  };
  write(key, L"Edition", L"any one");
  write(key + L" Agent Information", L"AgentID", L"7");
  write(key + L" Agent Information", L"PluginName", L"P");
  EXPECT_THAT(query(), EndsWith("&edition=any one&mode=t&AgentID=7"));
  write(key + L" Agent Information", L"PluginLang", L"L");
  EXPECT_THAT(query(), EndsWith("&AgentID=7&AgentPlugin=P_L"));
}

TEST_F(ModuleList, WithoutAGivenVersionTheEditorsProgramTellsIt) {
  user_.set_editor_version(L"");
  EXPECT_EQ(NewManager()->GetEditorVersion(), L"");
  fs::copy_file(platform::GetModulePath(), product_ / kEditorProgram);
  EXPECT_EQ(NewManager()->GetEditorVersion(), L"6.2.0.0045");
}

TEST_F(ModuleList, LeavesOutWhatIsInstalled) {
  const std::string present = (product_ / "UpdaterInfo.xml").string();
  Put(present, "<updater_info><m name='CURRENT' version='2 . 0'><f path='" + present +
                   "'/></m>"
                   "<m name='older' version='1.9'/><m name='common new' version='9'/>"
                   "<m name='damaged' version='2.0'><f path='C:\\missing'/></m></updater_info>");
  WriteRegistryString(HKEY_LOCAL_MACHINE, L"Software\\Velmo Software\\Velmo Update\\common",
                      L"version", L"2.0");
  std::string offers = ApplicationUpdate("same", "6.0.3.514") + ApplicationUpdate("next", "6.1") +
                       "<m name='withheld' result='1'/>";
  for (const char* name : {"current", "older", "damaged", "new"}) {
    offers += Offer(name, "version='2.0'");
  }
  for (const char* name : {"common", "common new"}) {
    offers += Offer(name, "version='2.0' iscommon='true'");
  }

  EXPECT_TRUE(Ask("update list", offers));
  EXPECT_TRUE(manager_->list_result().show);
  EXPECT_THAT(Names(), ElementsAre(L"next", L"older", L"damaged", L"new", L"common new"));
  Ask("Update List", offers, false);
  EXPECT_THAT(Names(), SizeIs(8));
}

TEST_F(ModuleList, EachModeQueuesWhatItAsksFor) {
  const std::string offers = ApplicationUpdate("Editor Updater", "7.0") + Offer("Speller");
  EXPECT_TRUE(Ask("SPELLER", offers));
  EXPECT_THAT(Names(), ElementsAre(L"Editor Updater", L"Speller*"));
  EXPECT_FALSE(manager_->list_result().show);
  EXPECT_FALSE(Ask("Unknown", offers));

  EXPECT_TRUE(Ask("Auto Updater", offers));
  EXPECT_THAT(Names(), ElementsAre(L"Editor Updater*", L"Speller"));
  WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, kRecordedUpdateValue, L"7.0");
  EXPECT_FALSE(Ask("Auto Updater", offers));

  EXPECT_TRUE(Ask(kModeInternalService, ApplicationUpdate("Old Updater", "5") + offers));
  EXPECT_EQ(manager_->ApplicationUpdateAt(0), manager_->ModuleAt(1));
  EXPECT_EQ(manager_->ApplicationUpdateAt(1), nullptr);
}

TEST_F(ModuleList, DropsReplacedPatchesAndInternalServiceModules) {
  Ask("Update List", Offer("Patch") + Offer("Updater"));
  EXPECT_THAT(Names(), ElementsAre(L"Updater"));
  Ask("Update List", Offer("Updater Patch"));
  EXPECT_THAT(Names(), ElementsAre(L"Updater Patch"));
  EXPECT_FALSE(manager_->list_result().mode2);

  Ask(kModeInternalService,
      Offer("Updater",
            "update_mode='2' isInternalService='TRUE' module_type='updater' version='7'") +
          Offer("b", "update_mode='2' isInternalService='true'") +
          Offer("c", "isInternalService='TRUE'"));
  EXPECT_THAT(Names(), ElementsAre(L"b", L"c"));
  EXPECT_EQ(manager_->ApplicationUpdateAt(0), nullptr);
  EXPECT_TRUE(manager_->list_result().mode2);
}

TEST_F(ModuleList, ABadAnswerEndsInItsOwnMessage) {
  const std::pair<stand_in::Reply, UINT> cases[] = {
      {{""}, kMsgEmptyAnswer},
      {{"no XML"}, kMsgModuleListReady},
      {{.body = "<r/>", .fault = stand_in::Fault::kNoLength}, kMsgModuleListReady},
      {{"<r>" + Offer("a") + "</r>", 500}, kMsgDownloadFailed},
  };
  for (const auto& [reply, message] : cases) {
    service_.Serve(kUpdateListPath, reply);
    manager_ = NewManager();
    manager_->RequestModuleList("Update List");
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    EXPECT_EQ(end.id, message) << reply.body;
    EXPECT_EQ(end.wparam, 0u);
    EXPECT_THAT(Names(), IsEmpty());
  }
}

TEST_F(ModuleList, ACancelledRequestReportsNoList) {
  Put(root_ / "answer.xml", "<r>" + Offer("a") + "</r>");
  manager_ = NewManager();
  EXPECT_FALSE(manager_->OnDownloadComplete(root_ / "unreadable.xml"));
  manager_->CancelRequest();
  EXPECT_TRUE(manager_->OnDownloadComplete(root_ / "answer.xml"));
  EXPECT_THAT(dialog_.Values(kMsgModuleListReady), IsEmpty());
  EXPECT_THAT(Names(), IsEmpty());
}

TEST_F(ModuleList, TheServiceCannotChooseWhereAPackageGoes) {
  manager_ = NewManager();
  EXPECT_EQ(manager_->GetPackagePath(L"https://h/../a b.vzip"), packages_ / "a b.vzip");
  std::set<fs::path> paths;
  for (const wchar_t* url :
       {L"http://h/..\\..\\canary", L"http://h/C:\\canary", L"http://h/..", L"http://h/a:s",
        L"http://h/get?id=1", L"http://h/nul", L"http://h/", L"no slash"}) {
    const fs::path path = manager_->GetPackagePath(url);
    EXPECT_EQ(path.parent_path(), temporary_) << url;
    EXPECT_TRUE(paths.insert(path).second) << url;
  }
}

TEST_F(ModuleList, TheDownloadListFollowsTheQueuedModules) {
  Ask("Update List", Offer("a", "size='10B' description='first'") + Offer("b", "size='99B'") +
                         Offer("c", "size='5'"));
  MODULEINFO* const first = manager_->ModuleAt(0);
  MODULEINFO* const last = manager_->ModuleAt(2);
  first->queued = last->queued = true;
  manager_->CollectDownloadList();
  EXPECT_THAT(manager_->download_list(), ElementsAre(first, last));
  EXPECT_EQ(manager_->NextInDownloadList(manager_->ModuleAt(1)), first);
  EXPECT_EQ(manager_->NextInDownloadList(first), last);
  EXPECT_EQ(manager_->NextInDownloadList(last), nullptr);
  EXPECT_EQ(manager_->GetFirstDownloadDescription(), L"first");
  manager_->SumDownloadSizes();
  EXPECT_EQ(manager_->total_size(), 10u);

  EXPECT_EQ(manager_->SetNotifyWindow(editor_.handle()), 2);
  EXPECT_EQ(last->notify_window, editor_.handle());
  EXPECT_EQ(manager_->FindModule(reinterpret_cast<uintptr_t>(last)), last);
  EXPECT_EQ(manager_->FindModule(reinterpret_cast<uintptr_t>(last) + 8), nullptr);

  manager_->set_current_module(first);
  manager_->ClearModules();
  EXPECT_THAT(manager_->download_list(), IsEmpty());
  EXPECT_EQ(manager_->current_module(), nullptr);
}

}  // namespace
}  // namespace updater
