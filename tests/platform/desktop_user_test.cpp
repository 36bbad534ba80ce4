// Whether a program that runs as administrator stands above the desktop's user, and so gives its
// work to that user: the decision on the facts that the system gives, and what Wine gives.
#include "platform/desktop_user.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopFacts;

TEST(DesktopUser, GivesWorkBackWhereTheDesktopsUserHasFewerRights) {
  constexpr auto kSplit = TokenElevationTypeFull;
  constexpr auto kSingle = TokenElevationTypeDefault;
  struct Case {
    const char* what;
    DesktopFacts facts;
    bool above;
  };
  const Case cases[] = {
      {"not elevated", {false, true, TokenElevationTypeLimited, false}, false},
      {"not elevated at somebody else's desktop", {false, false, std::nullopt, false}, false},
      {"approved elevation of a split sign-in", {true, true, kSplit, false}, true},
      {"split sign-in at a desktop that runs elevated as this user",
       {true, true, kSplit, true},
       false},
      {"no standard token at its own desktop", {true, true, kSingle, false}, false},
      {"credentials typed in at somebody else's desktop", {true, false, kSingle, false}, true},
      {"somebody else's desktop that looks elevated", {true, false, kSplit, true}, true},
      {"elevation type unreadable", {true, true, std::nullopt, true}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsAboveTheDesktop(c.facts), c.above) << c.what;
}

// Under Wine every process is elevated, with one token, at a desktop of its own user.
TEST(DesktopUser, WinesDesktopIsAnElevatedProcessOfThisUser) {
  const DesktopFacts facts = platform::ReadDesktopFacts();
  EXPECT_TRUE(facts.elevated);
  EXPECT_TRUE(facts.own_desktop);
  EXPECT_FALSE(platform::RunsAboveTheDesktop());
  EXPECT_FALSE(platform::GiveWorkToDesktopUser(L"-anything"));
}

}  // namespace
