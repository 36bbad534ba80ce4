// What a server may do to a package on its way, seen by the user of the main window.

#include "platform/text.h"
#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

using stand_in::Fault;
using stand_in::UpdateService;
using stand_in::Way;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Downloads = AppTest;

TEST_F(Downloads, ChunkedLengthlessAndRedirectedOnesInstall) {
  // Publish still serves the package at its usual address; the list names "/moved" instead, which
  // redirects there.
  const std::wstring moved =
      service_.Serve("/moved", {.status = 301, .location = L"/packages/Moved.vzip"});
  Publish({{.name = "Chunked", .fault = Fault::kChunked},
           {.name = "Open", .fault = Fault::kNoLength},
           {.name = "Moved", .attributes = "url='" + platform::Narrow(moved) + "'"}},
          Fault::kChunked);
  const ui::WindowRef window = Download({L"Chunked", L"Open", L"Moved"});
  const Texts completed(3, L"Completed");
  EXPECT_EQ(WaitForStatuses(window, completed), completed);
  test::Click(window, IDC_ACTION);
  ExpectCleanExit();
  // The order of installation is left open, as the downloads may finish in a different order from
  // the list.
  EXPECT_THAT(StartedPrograms(), UnorderedElementsAre(L"Chunked.exe", L"Open.exe", L"Moved.exe"));
}

// Each refusal ends the window after naming the file, and leaves nothing behind.
TEST_F(Downloads, ARefusedOneIsNamedAndLeavesNothing) {
  const auto address = [](const std::wstring& url) {
    return "url='" + platform::Narrow(url) + "'";
  };
  // 80 << 20 is 80 MiB of zeros. This package arrives whole and is turned down when it is
  // extracted, as its reason says.
  const std::string bomb =
      stand_in::Pack({{"Setup.xml", "<setup/>"}, {"zeros", std::string(80 << 20, 0)}});
  // Huge is listed with 300000 bytes, but its body of 1 MiB is sent 300 times, so 300 MiB would
  // come. Cut expects just the file's name, because the failure may show up while downloading or
  // at the checksum.
  const struct {
    const char* name;
    std::string attributes;
    const wchar_t* reason;
  } cases[] = {
      {"Plain", address(UpdateService::Url("/packages/Plain.vzip", Way::kHttp)),
       L"Fail to download... (Plain.vzip)"},
      {"Huge",
       "size='300000B' " + address(service_.Serve(
                               "/Huge.vzip", {.body = std::string(1 << 20, 'x'), .repeat = 300})),
       L"Fail to download... (Huge.vzip)"},
      {"Bomb", address(service_.Serve("/Bomb.vzip", {bomb})),
       L"Failed to extract package. (Bomb.vzip)"},
      // A cut that the system's reading of the chunks misses still fails the package's checksum.
      {"Cut",
       address(service_.Serve("/Cut.vzip",
                              {.body = PackageOf({.name = "Cut"}), .fault = Fault::kCutChunks})),
       L"(Cut.vzip)"},
  };
  // Publish replaces the list in each round, so the updater sees one module at a time and a
  // leftover file belongs to the case being traced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Publish({{.name = c.name, .attributes = c.attributes}});
    Download({platform::Widen(c.name)});
    // The picture is taken before the box is answered, since answering closes it.
    test::KeepScreenshot(test::WaitForWindow({.window_class = L"#32770", .text = c.reason}),
                         L"refused-" + platform::Widen(c.name));
    test::AnswerMessageBox(c.reason);
    ExpectCleanExit();
    EXPECT_THAT(FilesIn(packages_), IsEmpty());
  }
  EXPECT_THAT(StartedPrograms(), IsEmpty());
  // Plain is listed with an http address, so a request with that scheme would mean that the
  // updater had tried to fetch it.
  for (const stand_in::Request& request : service_.Requests()) EXPECT_EQ(request.scheme, "https");
}

}  // namespace
}  // namespace updater
