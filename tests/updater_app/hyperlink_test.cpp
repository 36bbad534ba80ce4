#include "updater/app/hyperlink.h"

#include <shlwapi.h>

#include "platform/registry_key.h"
#include "tests/updater_app/app_fixture.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "ui/worker_thread.h"
#include "updater/app/browser_command.h"

namespace updater {
namespace {

TEST(BrowserCommand, HoldsTheTargetAsOneQuotedArgument) {
  const wchar_t* const cases[][3] = {
      {LR"("b.exe" -- "%1" -x)", L"http://h/?a=1&b=%20", LR"("b.exe" --  "http://h/?a=1&b=%20")"},
      {LR"(b.exe /u=%1 "%1")", L"t", LR"(b.exe /u=%1  "t")"},
      {L"b.exe %1 -x", L"a b\"\n\x7f", LR"(b.exe  "a%20b%22%0A%7F")"},
      {L"b.exe", LR"(c:\dir\\)", LR"(b.exe "c:\dir%5C%5C")"},
      {LR"( "" "%1")", L"evil.exe", L""},
  };
  for (const auto& [command, target, expected] : cases) {
    EXPECT_EQ(BuildBrowserCommand(command, target), expected);
  }
}

class Hyperlink : public AppTest {
 protected:
  static constexpr RECT kPlace = {10, 10, 310, 60};

  Hyperlink() { parent_.Create(nullptr); }

  void Create(LinkControl& link, const wchar_t* text, DWORD style = SS_LEFT) {
    ASSERT_TRUE(link.CreateChild(L"STATIC", text, style, kPlace, parent_.handle(), 1));
  }

  COLORREF ColorOf(const LinkControl& link) const {
    const ui::ClientDc dc(link.handle());
    parent_.Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), link.handle());
    return GetTextColor(dc.get());
  }

  // Gives the text of the message box that the click brings up, if any, and closes that box.
  static std::wstring ClickAndReadBox(const LinkControl& link) {
    constexpr int kBoxText = 0xFFFF;
    std::wstring text;
    ui::WorkerThread user;
    user.Start([&](std::stop_token stop) {
      ui::WindowRef box;
      EXPECT_TRUE(test::WaitUntil([&] {
        box = test::FindTopWindow({.control = kBoxText});
        return box.Exists() || stop.stop_requested();
      }));
      text = box.Item(kBoxText).Text();
      box.Post(WM_CLOSE);
    });
    link.Send(WM_LBUTTONDOWN);
    user.StopAndJoin();
    return text;
  }

  ui::Dialog parent_{IDD_LANGUAGE_PROMPT};
};

TEST_F(Hyperlink, ShrinksTowardsTheEdgeItIsAlignedTo) {
  CHyperLink left, right, middle;
  Create(left, L"link");
  Create(right, L"link", SS_RIGHT);
  Create(middle, L"link", SS_CENTER | SS_CENTERIMAGE);
  const SIZE text = ui::MeasureText(L"link", left.Font());
  const auto corners = [](const LinkControl& link) {
    const RECT rect = link.RectInParent();
    return std::tuple(rect.left, rect.top, rect.right, rect.bottom);
  };
  EXPECT_EQ(corners(left), std::tuple(10, 10, 10 + text.cx, 10 + text.cy));
  EXPECT_EQ(corners(right), std::tuple(310 - text.cx, 10, 310, 10 + text.cy));
  const auto [x0, y0, x1, y1] = corners(middle);
  EXPECT_EQ(std::pair(x0 + x1, y0 + y1), std::pair(320L, 70L));
  EXPECT_NEAR(x1 - x0, text.cx, 1);
  EXPECT_NEAR(y1 - y0, text.cy, 1);
}

TEST_F(Hyperlink, ItsColourFollowsTheMouseAndTheVisit) {
  InstallBrowser();
  CHyperLink link;
  // No program is registered for this scheme, which leaves the browser.
  Create(link, L"unknown-scheme:page");
  EXPECT_EQ(ColorOf(link), RGB(0, 0, 238));
  link.Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(ColorOf(link), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(ClickAndReadBox(link), L"");
  link.Send(WM_MOUSEMOVE, 0, MAKELPARAM(-5, 1));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(ColorOf(link), RGB(85, 26, 139));
  EXPECT_SOON(stand_in::SetupRuns(),
              std::vector<stand_in::SetupRun>{{L"browser.exe", L"-new  \"unknown-scheme:page\""}});
}

TEST_F(Hyperlink, WithoutABrowserTheTargetIsNotRunInstead) {
  InstallBrowser();
  SHDeleteKeyW(HKEY_CLASSES_ROOT, L"StandInPage");
  CKWHyperLink link;
  Create(link, L"details");
  link.SetLinkTarget(root_ / "browser.exe", /*is_mail=*/false);
  EXPECT_EQ(ClickAndReadBox(link),
            L"Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
            L"filename extension.");
  EXPECT_FALSE(link.IsVisited());
}

TEST_F(Hyperlink, AMailAddressGoesToTheMailProgramAndOnlyAFailureIsShown) {
  using platform::RegistryKey;
  const auto clients = RegistryKey::Create(HKEY_LOCAL_MACHINE, L"Software\\Clients\\Mail");
  clients.WriteString(nullptr, L"Stand-in");
  RegistryKey::Create(clients.get(), L"Stand-in")
      .WriteString(L"DLLPath", test::BinFolder() / "mail_provider.dll");
  CKWHyperLink link;
  Create(link, L"write to us");
  link.SetLinkTarget(L"help@velmo.invalid", /*is_mail=*/true);
  EXPECT_EQ(ClickAndReadBox(link), L"");
  link.SetLinkTarget(L"nobody", /*is_mail=*/true);
  EXPECT_EQ(ClickAndReadBox(link), L"The mail could not be sent.");
  EXPECT_TRUE(parent_.IsEnabled());
}

}  // namespace
}  // namespace updater
