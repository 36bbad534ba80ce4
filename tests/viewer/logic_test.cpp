/*
 * Checks, without opening a window, how an argument string becomes a CommandLine and how a
 * too-tall dialog gets its scroll range.
 */
#include <gtest/gtest.h>

#include "viewer/command_line.h"
#include "viewer/line_scrolling.h"

namespace viewer {
namespace {

// Switches count only in the order lang, license, regsvrDll: a later -lang leaves an earlier
// -license unread.
TEST(ViewerCommandLine, TakesSwitchesInOrderAndOutsideQuotes) {
  const struct {
    const wchar_t* arguments;
    CommandLine parsed;
  } cases[] = {
      {L"", {}},
      {LR"(-lang "a b" -license "c" -regsvrDll)", {L"a b", L"c", true}},
      {LR"(-language="a" -license"")", {L"a"}},
      {LR"(-license "c" -lang "a")", {L"a"}},
      {LR"(-regsvrDll -lang "a")", {L"a"}},
      {L"-regsvrDll ", {L"", L"", true}},
      {LR"(-LANG "a")", {}},
      {LR"(-license "C:\x-lang\y-regsvrDll.htm")", {L"", LR"(C:\x-lang\y-regsvrDll.htm)"}},
      {LR"(-lang a -license "c")", {L"", L"c"}},
      {LR"(-lang "a -regsvrDll)", {}},
      {L"-lang", {}},
  };
  for (const auto& [arguments, parsed] : cases) {
    EXPECT_TRUE(ParseCommandLine(arguments) == parsed) << arguments;
  }
}

TEST(LineScrolling, CoversWhatTheScreenCannotShow) {
  EXPECT_EQ(ChooseScrollRange(600, 600, 16), std::nullopt);
  const ScrollRange range = ChooseScrollRange(800, 600, 16).value();
  // 800 / 16 is 50 lines; 600 / 16 rounds down to a page of 37.
  EXPECT_EQ(range, (ScrollRange{50, 37}));
  EXPECT_EQ(range.Clamp(-1), 0);
  // The last position is 50 - 37 + 1 = 14, enough to uncover the 200 hidden units.
  EXPECT_EQ(range.Clamp(50), 14);
}

}  // namespace
}  // namespace viewer
