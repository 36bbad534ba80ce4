#include "platform/text.h"
#include "tests/updater/win32/engine_fixture.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::kLanguageListPath;
using stand_in::UpdateService;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kType[] = "mts_lang_de_de";
constexpr char kNewFile[] = "<l version='6.0.3.0514' lastdate='June'/>";
constexpr const wchar_t* kPrompt = ScriptedUser::kLanguagePrompt;
constexpr wchar_t kNewer[] = L"There is an updated file";
constexpr wchar_t kMissing[] = L"or contact support@velmo.invalid";
constexpr wchar_t kUnreachable[] = L"Unable to connect";

class LanguageDownload : public EngineTest {
 protected:
  UINT Request(const std::string& type = kType) {
    const auto manager = NewManager(type);
    manager->RequestModuleList(type);
    return dialog_.WaitForEnd().id;
  }

  std::string Offer(const stand_in::Reply& file = {kNewFile}) {
    return platform::Narrow(service_.Serve("/de.xml", file)) + "\r\n6.0,JUNE\r\n";
  }

  const fs::path target_ = product_ / "lang" / "de_de" / "mts_lang_de_de.xml";
};

TEST_F(LanguageDownload, AsksAtMostOnceAndEndsByWhatIsOnDisk) {
  enum Outcome { kDownloaded, kEditorNotified, kClosed };
  const stand_in::Reply offer{Offer()};
  const std::string older = "<l version='6.0.3.0514' lastdate='May'/>";
  const std::string other_version = "<l version='5.0' lastdate='June'/>";
  const struct {
    const char* name;
    std::string on_disk;
    std::optional<stand_in::Reply> reply;  // none: the service cannot be reached
    const wchar_t* shown;
    int button;
    Outcome outcome;
  } cases[] = {
      {"no file", "", offer, kPrompt, IDOK, kDownloaded},
      {"no file, refused", "", offer, kPrompt, IDCANCEL, kClosed},
      {"other version", other_version, offer, kPrompt, IDOK, kDownloaded},
      {"current", kNewFile, offer, nullptr, 0, kEditorNotified},
      {"older, wanted", older, offer, kNewer, IDYES, kDownloaded},
      {"older, not wanted", older, offer, kNewer, IDNO, kEditorNotified},
      {"address only", "", {{"http://h/de.xml"}}, kMissing, IDOK, kClosed},
      {"error page", older, {{offer.body, 500}}, kMissing, IDOK, kClosed},
      {"offline", other_version, std::nullopt, kUnreachable, IDOK, kClosed},
      {"offline with a file", older, std::nullopt, nullptr, 0, kEditorNotified},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(product_ / "lang");
    if (!c.on_disk.empty()) Put(target_, c.on_disk);
    if (c.reply) service_.Serve(kLanguageListPath, *c.reply);
    service_.Override(
        settings::kLanguageService,
        UpdateService::Url("", c.reply ? stand_in::Way::kHttps : stand_in::Way::kRefused));
    user_.shown.clear();
    user_.answer = [&] { return c.button; };
    const size_t notices = editor_.notices().size();

    EXPECT_EQ(Request(), c.outcome == kDownloaded ? kMsgDownloadFinished : kMsgCloseDialog);
    EXPECT_EQ(fs::exists(target_) ? test::ReadBytes(target_) : "",
              c.outcome == kDownloaded ? kNewFile : c.on_disk);
    EXPECT_EQ(editor_.notices().size() - notices, c.outcome == kEditorNotified ? 1u : 0u);
    if (c.shown) {
      EXPECT_THAT(user_.shown, ElementsAre(testing::HasSubstr(c.shown)));
    } else {
      EXPECT_THAT(user_.shown, IsEmpty());
    }
  }
  EXPECT_EQ(editor_.notices().at(0), L"Velmo_Updater:mts_lang_de_de:");
  EXPECT_EQ(service_.Requests().at(0).target,
            "/get_mts_xml.php?product=Velmo%20Tesselo&language=de_de&version=6.0.3.0514");
}

// The system takes a chunked answer that breaks off for a whole one, and a page that is no
// language file may come with a success.
TEST_F(LanguageDownload, ABrokenDownloadKeepsTheWorkingFile) {
  using stand_in::Fault;
  const struct {
    const char* name;
    stand_in::Reply file;
  } cases[] = {
      {"short of its length", {.body = kNewFile, .fault = Fault::kShortBody}},
      {"cut between chunks", {.body = kNewFile, .fault = Fault::kCutChunks}},
      {"chunked page", {.body = "<html><body>Not Found", .fault = Fault::kChunked}},
      {"text", {.body = "Not Found"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service_.Serve(kLanguageListPath, {Offer(c.file)});
    Put(target_, "<l version='5.0'/>");
    EXPECT_EQ(Request(), kMsgDownloadFailed);
    EXPECT_EQ(test::ReadBytes(target_), "<l version='5.0'/>");
    EXPECT_THAT(FilesIn(target_.parent_path()), ElementsAre(L"mts_lang_de_de.xml"));
  }
}

// A language file carries no signature, so it comes over https unless the administrator chose
// plain http for the service.
TEST_F(LanguageDownload, AServiceOverHttpsOffersNoPlainFile) {
  service_.Serve("/de.xml", {kNewFile});
  service_.Serve(
      kLanguageListPath,
      {platform::Narrow(UpdateService::Url("/de.xml", stand_in::Way::kHttp)) + "\r\n6.0,JUNE\r\n"});
  for (const stand_in::Way way : {stand_in::Way::kHttps, stand_in::Way::kHttp}) {
    SCOPED_TRACE(way == stand_in::Way::kHttps ? "https" : "http");
    service_.Override(settings::kLanguageService, UpdateService::Url("", way));
    const auto manager = NewManager(kType);
    manager->RequestModuleList(kType);
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    if (way == stand_in::Way::kHttps) {
      EXPECT_EQ(end.id, kMsgDownloadFailed);
      EXPECT_EQ(end.wparam, kErrorDowngrade);
      EXPECT_FALSE(fs::exists(target_));
    } else {
      EXPECT_EQ(end.id, kMsgDownloadFinished);
      EXPECT_EQ(test::ReadBytes(target_), kNewFile);
    }
  }
  EXPECT_THAT(service_.Requests("/de.xml"), testing::SizeIs(1));
}

TEST_F(LanguageDownload, NothingIsFetchedForAClimbingTypeOrWithoutAMainWindow) {
  service_.Serve(kLanguageListPath, {Offer()});
  Put(product_ / "canary.xml", "canary");
  EXPECT_EQ(Request("mts_lang\\..\\..\\canary"), kMsgCloseDialog);
  EXPECT_EQ(test::ReadBytes(product_ / "canary.xml"), "canary");
  EXPECT_THAT(service_.Requests(), IsEmpty());

  user_.set_main_window(nullptr);
  EXPECT_EQ(Request(), kMsgCloseDialog);
  EXPECT_THAT(user_.shown, IsEmpty());
}

TEST_F(LanguageDownload, WithoutAGivenFolderTheFileGoesBesideTheProgram) {
  user_.command_info() = {};
  EXPECT_EQ(NewManager(kType)->GetLanguageFileTarget(kType),
            program_folder_ / "lang" / "de_de" / "mts_lang_de_de.xml");
}

}  // namespace
}  // namespace updater
