#include <algorithm>
#include <future>
#include <list>

#include "platform/files.h"
#include "platform/text.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/package_reader.h"
#include "updater/win32/speed_probe.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using stand_in::Fault;
using stand_in::Reply;
using stand_in::UpdateService;
using stand_in::Way;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr WPARAM kAnyError = ~WPARAM{0};

std::string Body(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * i >> 9);
  return body;
}

class CountingReceiver final : public i_receive_handler {
 public:
  void OnProgress(uint32_t bytes) override { received = bytes; }
  bool OnDownloadComplete(const std::wstring&) override { return false; }
  bool IsBusy() const override { return busy; }

  std::atomic<uint32_t> received = 0;
  bool busy = false;
};

class Download : public EngineTest {
 protected:
  Download() { fs::create_directory(folder_); }

  MODULEINFO Module(const std::wstring& url) const {
    return {.size = L"999999999B", .url = url, .package_path = target_};
  }

  const fs::path folder_ = root_ / "downloads";
  const fs::path target_ = folder_ / "a.vzip";
};

TEST_F(Download, PausesResumesAndReportsProgressWithoutFloodingTheWindow) {
  // Reporting every piece of this would overfill a message queue.
  const std::string body = Body(20'000'000);
  const MODULEINFO module =
      Module(service_.Serve("/a.vzip", {.body = body, .fault = Fault::kHold}));
  const auto manager = NewManager();
  manager->StartDownload(&module);
  ASSERT_TRUE(test::WaitUntil([&] { return !dialog_.Values(kMsgDownloadProgress).empty(); }));

  manager->PauseDownload();
  service_.Release();
  EXPECT_FALSE(test::WaitUntil([&] { return dialog_.Values(kMsgDownloadProgress).back() > 500; },
                               std::chrono::seconds(1)));
  EXPECT_FALSE(fs::exists(target_));

  manager->ResumeDownload();
  ASSERT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  EXPECT_TRUE(test::ReadBytes(target_) == body);
  const std::vector<WPARAM> progress = dialog_.Values(kMsgDownloadProgress);
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_EQ(progress.back(), 1000u);
  EXPECT_LT(progress.size(), 1200u);
  EXPECT_EQ(dialog_.Values(kMsgCheckProgress), progress);
  EXPECT_EQ(dialog_.Values(kMsgDownloadRate).back(), body.size());

  ASSERT_THAT(service_.Requests(), SizeIs(1));
  EXPECT_EQ(service_.Requests()[0].scheme, "https");
  EXPECT_THAT(service_.Requests()[0].headers, HasSubstr("User-Agent: OndemandRV Winhttp Download"));
}

TEST_F(Download, KeepsTheQueryOfItsAddress) {
  const MODULEINFO module = Module(service_.Serve("/get", {"package"}) + L"?id=5&x=y");
  const auto manager = NewManager();
  manager->StartDownload(&module);
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  EXPECT_THAT(service_.Requests("/get?id=5&x=y"), SizeIs(1));
}

// Serves `reply` at the end of five redirects of every form, which begin at `route` and go on in
// `folder`. Gives the address of the first.
std::wstring ServeBehindRedirects(UpdateService& service, const std::string& route,
                                  const std::string& folder, const Reply& reply, Way way) {
  const std::string https = platform::Narrow(UpdateService::Url(""));
  const std::string port = https.substr(https.rfind(':') + 1);
  const std::pair<int, std::string> hops[] = {{302, https + folder + "1"},
                                              {301, "2"},
                                              {307, folder + "3?x=y"},
                                              {308, "//localhost:" + port + folder + "4"},
                                              {303, "5?q#part"}};
  for (size_t i = 0; i < std::size(hops); ++i) {
    service.Serve(i == 0 ? route : folder + std::to_string(i),
                  {.status = hops[i].first, .location = platform::Widen(hops[i].second)});
  }
  service.Serve(folder + std::to_string(std::size(hops)), reply);
  return UpdateService::Url(route, way);
}

// Both the answer to the request and the package come chunked, without a length, or after
// redirects, and the answer came over https however the service was addressed.
TEST_F(Download, TakesChunkedLengthlessAndRedirectedAnswers) {
  const std::string package = Body(300000);
  struct Case {
    const char* name;
    Fault fault;
    bool redirected = false;
    Way service_way = Way::kHttps;
  };
  const Case cases[] = {
      {"chunked", Fault::kChunked},
      {"without length", Fault::kNoLength},
      {"redirected", Fault::kNone, true},
      {"redirected up from http", Fault::kChunked, true, Way::kHttp},
  };
  for (const Case& what : cases) {
    SCOPED_TRACE(what.name);
    const auto serve = [&](const std::string& route, const std::string& folder,
                           const std::string& body, Way way) {
      const Reply reply{.body = body, .fault = what.fault};
      if (what.redirected) return ServeBehindRedirects(service_, route, folder, reply, way);
      service_.Serve(route, reply);
      return UpdateService::Url(route, way);
    };
    const std::wstring package_url = serve("/p/0", "/p/", package, Way::kHttps);
    const std::wstring service = UpdateService::Url("", what.service_way);
    service_.Override(settings::kUpdateService, service);
    service_.Override(settings::kRegionalUpdateService, service);
    serve(stand_in::kUpdateListPath, "/l/",
          "<addons><addon result='true' name='A' size='" + std::to_string(package.size()) +
              "B' url='" + platform::Narrow(package_url) + "'/></addons>",
          what.service_way);

    const auto manager = NewManager();
    manager->RequestModuleList("Update List");
    ASSERT_EQ(dialog_.WaitForEnd().id, kMsgModuleListReady);
    ASSERT_THAT(manager->module_list(), SizeIs(1));
    manager->StartDownload(manager->ModuleAt(0));
    ASSERT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
    EXPECT_TRUE(test::ReadBytes(manager->ModuleAt(0)->package_path) == package);
    EXPECT_EQ(dialog_.Values(kMsgDownloadProgress).back(), 1000u);
    fs::remove(manager->ModuleAt(0)->package_path);
  }
  EXPECT_THAT(service_.Requests("/p/5?q"), SizeIs(2));
}

// All cases run side by side, so that the stalls wait for their time-outs together.
TEST_F(Download, EveryFaultEndsInOneFailureAndKeepsTheOldFile) {
  const std::string body = Body(20000);
  const std::wstring good = service_.Serve("/good", {body});
  const std::wstring plain_good = UpdateService::Url("/good", Way::kHttp);
  const auto redirect = [&](const std::string& route, const std::wstring& location) {
    return service_.Serve(route, {.status = 302, .location = location});
  };
  std::wstring six_redirects = redirect("/six/6", good);
  for (int hop = 5; hop >= 0; --hop) {
    six_redirects = redirect("/six/" + std::to_string(hop), six_redirects);
  }
  struct Case {
    const char* name;
    std::wstring url;
    WPARAM package_error;
    bool fails_requests = true;
    DownloadRules rules{};
  };
  const DownloadRules from_https{.origin_scheme = L"https"};
  const DownloadRules small{.longest_body = body.size() - 1};
  const DownloadRules not_whole{.accepts = [](std::string) { return false; }};
  const Case cases[] = {
      {"404", UpdateService::Url("/missing"), 0},
      {"redirect without location", service_.Serve("/moved", {.status = 302}), 0},
      {"six redirects", six_redirects, kErrorRedirectFailed},
      {"redirect down to http", redirect("/down", plain_good), kErrorDowngrade},
      {"redirect to a file", redirect("/file", L"file:///C:/windows/win.ini"),
       kErrorRedirectFailed},
      {"redirect to a host of 300 letters",
       redirect("/long", L"https://" + std::wstring(300, L'h') + L"/good"), kErrorRedirectFailed},
      {"http address from an https answer", plain_good, kErrorDowngrade, true, from_https},
      {"short body", service_.Serve("/short", {.body = body, .fault = Fault::kShortBody}),
       kAnyError},
      {"stall", service_.Serve("/stall", {.body = body, .fault = Fault::kStall}), kAnyError},
      {"stalled body", service_.Serve("/hold", {.body = body, .fault = Fault::kHold}), kAnyError},
      {"empty", service_.Serve("/empty", {}), 0, false},
      {"longer than allowed", good, ERROR_FILE_TOO_LARGE, true, small},
      {"chunks longer than allowed",
       service_.Serve("/many-chunks", {.body = body, .fault = Fault::kChunked, .repeat = 1000}),
       ERROR_FILE_TOO_LARGE, true, small},
      {"endless without length",
       service_.Serve("/endless", {.body = body, .fault = Fault::kNoLength, .repeat = 1000}),
       ERROR_FILE_TOO_LARGE, true, small},
      {"not whole by its contents", service_.Serve("/whole", {body}), ERROR_INVALID_DATA, true,
       not_whole},
      {"refused", UpdateService::Url("/good", Way::kRefused), 12029},
      {"bad certificate", UpdateService::Url("/good", Way::kUntrusted), kAnyError},
      {"no http", L"file:///C:/windows/win.ini", 12006},
  };
  struct Run {
    Case what;
    fs::path target;
    CountingReceiver receiver;
    RecordingWindow window;
    std::shared_ptr<tparam_http_download_t> task;
  };
  std::list<Run> runs;
  for (const Case& what : cases) {
    for (const bool request : {false, true}) {
      if (request && !what.fails_requests) continue;
      Run& run = runs.emplace_back();
      run.what = what;
      run.target = folder_ / std::to_string(runs.size());
      run.receiver.busy = request;
      test::WriteBytes(run.target, "old");
      run.task =
          StartHttpDownload(what.url, run.target, run.receiver, run.window.handle(), what.rules);
    }
  }

  for (Run& run : runs) {
    SCOPED_TRACE(run.what.name + std::string(run.receiver.busy ? ", request" : ", package"));
    const RecordingWindow::Message end = run.window.WaitForEnd();
    run.task->Detach();
    EXPECT_EQ(end.id, kMsgDownloadFailed);
    if (!run.receiver.busy && run.what.package_error != kAnyError) {
      EXPECT_EQ(end.wparam, run.what.package_error);
    }
    EXPECT_EQ(test::ReadBytes(run.target), "old");
  }
  EXPECT_THAT(FilesIn(folder_), SizeIs(runs.size()));
  EXPECT_THAT(service_.Requests("/good"), SizeIs(2)) << "only where too long, never in clear";
  for (const stand_in::Request& request : service_.Requests("/good")) {
    EXPECT_EQ(request.scheme, "https");
  }
}

// The scheme that brought the answer is the least that its addresses get: an administrator who
// chose plain http for the service gets plain http packages, and nobody else does.
TEST_F(Download, AnAnswerOverHttpsLeadsToNoPlainAddress) {
  service_.Serve("/a.vzip", {Body(1000)});
  const std::string plain = platform::Narrow(UpdateService::Url("/a.vzip", Way::kHttp));
  service_.Serve(
      stand_in::kUpdateListPath,
      {"<addons><addon result='true' name='A' size='1000B' url='" + plain + "'/></addons>"});
  for (const Way way : {Way::kHttps, Way::kHttp}) {
    SCOPED_TRACE(way == Way::kHttps ? "https" : "http");
    service_.Override(settings::kUpdateService, UpdateService::Url("", way));
    service_.Override(settings::kRegionalUpdateService, UpdateService::Url("", way));
    const auto manager = NewManager();
    manager->RequestModuleList("Update List");
    ASSERT_EQ(dialog_.WaitForEnd().id, kMsgModuleListReady);
    MODULEINFO* const module = manager->ModuleAt(0);
    manager->download_list() = {module};
    user_.shown.clear();

    manager->StartDownload(module);
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    if (way == Way::kHttps) {
      EXPECT_EQ(end.id, kMsgDownloadFailed);
      EXPECT_EQ(end.wparam, kErrorDowngrade);
      EXPECT_FALSE(fs::exists(module->package_path));
      EXPECT_EQ(manager->GetFirstDownloadRate(), -1);
      EXPECT_THAT(user_.shown, ElementsAre(L"Fail to download..."));
    } else {
      EXPECT_EQ(end.id, kMsgDownloadFinished);
      EXPECT_GT(manager->GetFirstDownloadRate(), 0);
      fs::remove(module->package_path);
    }
  }
  EXPECT_THAT(service_.Requests("/a.vzip"), SizeIs(2)) << "the download and the probe over http";
}

TEST_F(Download, ABodyBeyondTheAnnouncedSizeFailsAndLeavesNothing) {
  const std::string body = Body(100000);
  struct Case {
    const char* name;
    Fault fault;
    int repeat;
    size_t announced;
    bool fails;
  };
  const Case cases[] = {
      {"announced length", Fault::kNone, 3000, body.size(), true},
      {"chunks", Fault::kChunked, 3000, body.size(), true},
      {"without length", Fault::kNoLength, 3000, body.size(), true},
      {"a little more than announced", Fault::kChunked, 1, body.size() - 1000, false},
  };
  for (const Case& what : cases) {
    SCOPED_TRACE(what.name);
    MODULEINFO module = Module(
        service_.Serve("/big.vzip", {.body = body, .fault = what.fault, .repeat = what.repeat}));
    module.size = std::to_wstring(what.announced) + L'B';
    const auto manager = NewManager();
    manager->StartDownload(&module);
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    if (what.fails) {
      EXPECT_EQ(end.id, kMsgDownloadFailed);
      EXPECT_EQ(end.wparam, ERROR_FILE_TOO_LARGE);
      EXPECT_THAT(FilesIn(folder_), IsEmpty());
    } else {
      EXPECT_EQ(end.id, kMsgDownloadFinished);
      EXPECT_TRUE(test::ReadBytes(target_) == body);
    }
  }
}

// A body that keeps coming, one byte at a time, never meets a read's time-out, and would take more
// than an hour; the floor ends it. A pause does not count against the floor.
TEST_F(Download, OneThatMovesLessThanItsFloorFailsAndLeavesNothing) {
  const DownloadRules impatient{.floor = {.bytes = 1024, .window_ms = 1000}};
  const std::wstring drip = service_.Serve("/drip", {.body = Body(20000), .fault = Fault::kDrip});
  for (const bool request : {false, true}) {
    SCOPED_TRACE(request ? "request" : "package");
    test::WriteBytes(target_, "old");
    CountingReceiver receiver;
    receiver.busy = request;
    const auto task = StartHttpDownload(drip, target_, receiver, dialog_.handle(), impatient);
    const RecordingWindow::Message end = dialog_.WaitForEnd();
    task->Detach();
    EXPECT_EQ(end.id, kMsgDownloadFailed);
    EXPECT_EQ(end.wparam, kErrorTimedOut);
    EXPECT_THAT(FilesIn(folder_), ElementsAre(L"a.vzip"));
    EXPECT_EQ(test::ReadBytes(target_), "old");
  }

  // Less than the floor, after waiting paused for longer than a window.
  const std::string body = Body(1000);
  const std::wstring held = service_.Serve("/held", {.body = body, .fault = Fault::kStall});
  CountingReceiver receiver;
  const auto task = StartHttpDownload(held, target_, receiver, dialog_.handle(), impatient);
  task->Pause();
  ASSERT_TRUE(test::WaitUntil([&] { return !service_.Requests("/held").empty(); }));
  service_.Release();
  Sleep(2500);
  task->Resume();
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  task->Detach();
  EXPECT_TRUE(test::ReadBytes(target_) == body);

  // A small body whose second half is held back for longer than a window has not stalled once it
  // has come whole.
  const std::wstring half = service_.Serve("/half", {.body = body, .fault = Fault::kHold});
  CountingReceiver halved;
  const auto held_back = StartHttpDownload(half, target_, halved, dialog_.handle(), impatient);
  ASSERT_TRUE(test::WaitUntil([&] { return halved.received > 0; }));
  Sleep(2500);
  service_.Release();
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  held_back->Detach();
  EXPECT_TRUE(test::ReadBytes(target_) == body);
}

// Without a size in the answer, a package is held to the largest that can be unpacked; and no
// body may be longer than the disk has room for. Both are refused at their announced lengths,
// before anything is written (a body without a length is held to the same, as it arrives).
TEST_F(Download, ABodyIsHeldToTheLargestPackageAndToTheFreeSpace) {
  const std::string piece = Body(1 << 20);
  MODULEINFO module = Module(service_.Serve(
      "/huge.vzip",
      {.body = piece, .repeat = static_cast<int>(kLargestPackage / piece.size()) + 1}));
  module.size.clear();
  const auto manager = NewManager();
  manager->StartDownload(&module);
  RecordingWindow::Message end = dialog_.WaitForEnd();
  EXPECT_EQ(end.id, kMsgDownloadFailed);
  EXPECT_EQ(end.wparam, ERROR_FILE_TOO_LARGE);
  EXPECT_THAT(FilesIn(folder_), IsEmpty());

  // A petabyte, which no disk of a test machine has room for.
  const std::wstring endless = service_.Serve("/petabyte", {.body = piece, .repeat = 1000000000});
  CountingReceiver receiver;
  const auto task =
      StartHttpDownload(endless, target_, receiver, dialog_.handle(), {.longest_body = UINT64_MAX});
  end = dialog_.WaitForEnd();
  task->Detach();
  EXPECT_EQ(end.id, kMsgDownloadFailed);
  EXPECT_EQ(end.wparam, ERROR_DISK_FULL);
  EXPECT_EQ(receiver.received.load(), 0u);
  EXPECT_THAT(FilesIn(folder_), IsEmpty());
}

TEST_F(Download, AnEndlessAnswerIsAFailure) {
  for (const Fault fault : {Fault::kNone, Fault::kNoLength}) {
    service_.Serve(stand_in::kUpdateListPath,
                   {.body = "<r/>" + std::string(kLongestDocument, ' '), .fault = fault});
    const auto manager = NewManager();
    manager->RequestModuleList("Update List");
    EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFailed);
  }
}

TEST_F(Download, FailsWhenTheFileCannotBeWrittenOrRead) {
  const std::wstring url = service_.Serve("/a.vzip", {"new"});
  CountingReceiver receiver;
  const auto download = [&](const fs::path& target) {
    const auto task = StartHttpDownload(url, target, receiver, dialog_.handle());
    const UINT end = dialog_.WaitForEnd().id;
    task->Detach();
    return end;
  };
  EXPECT_EQ(download(folder_ / "missing" / "a.vzip"), kMsgDownloadFailed);

  test::WriteBytes(target_, "old");
  platform::UniqueFile in_use = platform::OpenForReading(target_);
  EXPECT_EQ(download(target_), kMsgDownloadFailed);
  EXPECT_THAT(FilesIn(folder_), ElementsAre(L"a.vzip"));
  EXPECT_EQ(test::ReadBytes(target_), "old");

  in_use.reset();
  receiver.busy = true;
  EXPECT_EQ(download(target_), kMsgDownloadFailed) << "the receiver cannot read the answer";
}

TEST_F(Download, ACancelledTaskReportsToItsWaiterOrElseToItsWindow) {
  const std::wstring url = service_.Serve("/a.vzip", {.body = Body(100000), .fault = Fault::kHold});
  for (const bool waited_for : {true, false}) {
    CountingReceiver receiver;
    const auto task = StartHttpDownload(url, target_, receiver, dialog_.handle());
    ASSERT_TRUE(test::WaitUntil([&] { return receiver.received > 0; }));
    EXPECT_EQ(task->GetTotalSize(), 100000u);
    task->Pause();
    service_.Release();
    task->Cancel();
    EXPECT_FALSE(task->IsPaused());

    if (!waited_for) {
      EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFailed);
    }
    task->Wait(-1);
    EXPECT_THAT(FilesIn(folder_), IsEmpty());
    task->Detach();
  }
  EXPECT_THAT(dialog_.Values(kMsgDownloadFailed), IsEmpty());
}

TEST_F(Download, WaitingEndsEvenWhileTheFailureIsUnhandled) {
  CountingReceiver receiver;
  const auto task =
      StartHttpDownload(UpdateService::Url("/missing"), target_, receiver, dialog_.handle());
  task->Wait(-1);
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFailed);
}

TEST_F(Download, ATaskThatWasGivenUpDisturbsNeitherItsWindowNorItsSuccessor) {
  const MODULEINFO slow = Module(service_.Serve("/slow", {.body = "slow", .fault = Fault::kStall}));
  const MODULEINFO quick = Module(service_.Serve("/quick", {"quick"}));
  service_.Serve(stand_in::kUpdateListPath, {.body = "<r/>", .fault = Fault::kStall});
  auto asking = NewManager();
  auto downloading = NewManager();
  asking->RequestModuleList("Update List");
  downloading->StartDownload(&slow);
  ASSERT_TRUE(test::WaitUntil([&] { return service_.Requests().size() == 2; }));

  asking.reset();
  downloading->StartDownload(&quick);
  EXPECT_EQ(dialog_.WaitForEnd().id, kMsgDownloadFinished);
  downloading.reset();
  service_.Release();
  EXPECT_EQ(dialog_.WaitForEnd(std::chrono::seconds(2)).id, 0u);
  EXPECT_EQ(test::ReadBytes(target_), "quick");
  EXPECT_TRUE(test::WaitUntil([&] { return FilesIn(folder_).size() == 1; }));
  EXPECT_TRUE(test::WaitUntil([&] { return FilesIn(temporary_).empty(); }));
}

TEST_F(Download, AsksBeforeQuittingOnlyWhileThereIsOne) {
  MODULEINFO module = Module(service_.Serve("/a.vzip", {"package"}));
  const auto manager = NewManager();
  manager->set_hold(true);
  manager->StartDownload(&module);
  EXPECT_TRUE(manager->ConfirmQuitWhileDownloading(nullptr));

  manager->set_hold(false);
  manager->StartDownload(&module);
  dialog_.WaitForEnd();
  user_.answer = [&] { return user_.shown.size() == 1 ? IDNO : IDYES; };
  EXPECT_FALSE(manager->ConfirmQuitWhileDownloading(nullptr));
  module.module_type = L"Updater";
  manager->set_current_module(&module);
  EXPECT_TRUE(manager->ConfirmQuitWhileDownloading(nullptr));
  EXPECT_THAT(
      user_.shown,
      ElementsAre(testing::StartsWith(L"Velmo TesseloPDF Updater is downloading the add-ons"),
                  testing::HasSubstr(L"the lastest TesseloPDF version")));
}

TEST_F(Download, ProbesTheSpeedWithTheFirstModule) {
  const auto manager = NewManager();
  EXPECT_EQ(manager->GetFirstDownloadRate(), 0);
  MODULEINFO module = Module(service_.Serve("/a.vzip", {Body(10000)}));
  manager->download_list() = {&module};
  EXPECT_GT(manager->GetFirstDownloadRate(), 0);

  module.url = UpdateService::Url("/a.vzip", Way::kRefused);
  EXPECT_EQ(manager->GetFirstDownloadRate(), -1);
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to download..."));
}

// The dialog waits for its probe, which a body that comes one byte at a time would hold for hours.
TEST_F(Download, AProbeThatMovesLessThanItsFloorFails) {
  const std::wstring drip = service_.Serve("/drip", {.body = Body(20000), .fault = Fault::kDrip});
  auto probe = std::async(std::launch::async, [&] {
    return MeasureDownloadSpeed(user_, drip, L"https", {.bytes = 1024, .window_ms = 1000});
  });
  const bool ended = probe.wait_for(test::kPatience) == std::future_status::ready;
  service_.Release();
  EXPECT_TRUE(ended);
  EXPECT_EQ(probe.get(), -1);
  EXPECT_THAT(user_.shown, ElementsAre(L"Fail to download..."));
}

}  // namespace
}  // namespace updater
