// What the administrator approves for the elevated step, as its command line carries it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "updater/step_protocol.h"

namespace updater {
namespace {

using testing::ElementsAre;

const std::wstring kDigest(64, L'a');
const std::wstring kOtherDigest = L"0123456789abcdef" + std::wstring(48, L'0');

StepPlan Sample() {
  StepPlan plan{.job = StepJob::kInstall,
                .request = {.module = {.name = L"OCR_de_de",
                                       .is_common = true,
                                       .support_gg = L"true",
                                       .chrome_accepted = true},
                            .options = {.local_package = true, .home_page_offer = true}}};
  plan.entries = {{{L"setup.exe", kDigest}, L"-license \"C:\\Windows\\System32\"", true},
                  {{L"", L""}, L"", false},
                  {{L"editor.msi", kOtherDigest}, L"updater", false}};
  plan.files = {120, kDigest};
  plan.transform = PlannedFile{L"de.mst", kOtherDigest};
  return plan;
}

TEST(StepPlan, IsWrittenForAPersonToReadAndReadBackWhole) {
  const std::optional<std::wstring> text = FormatStepPlan(Sample());
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            L"install module \"OCR_de_de\" common local home-page-offer google chrome run "
            L"\"setup.exe\" \"-license \"\"C:\\Windows\\System32\"\"\" sha256=" +
                kDigest + L" common run \"\" \"\" no-file run \"editor.msi\" \"updater\" sha256=" +
                kOtherDigest + L" with 120 files sha256=" + kDigest +
                L" transform \"de.mst\" sha256=" + kOtherDigest);
  const std::optional<StepPlan> read = ParseStepPlan(*text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->job, StepJob::kInstall);
  EXPECT_EQ(read->request.module.name, L"OCR_de_de");
  EXPECT_TRUE(read->request.module.is_common);
  EXPECT_EQ(read->request.module.support_gg, L"TRUE");
  EXPECT_FALSE(read->request.module.toolbar_accepted);
  EXPECT_TRUE(read->request.module.chrome_accepted);
  EXPECT_TRUE(read->request.options.local_package);
  EXPECT_FALSE(read->request.options.quiet);
  EXPECT_FALSE(read->request.options.search_offer);
  EXPECT_TRUE(read->request.options.home_page_offer);
  EXPECT_EQ(read->entries, Sample().entries);
  EXPECT_EQ(read->files, Sample().files);
  EXPECT_EQ(read->transform, Sample().transform);

  EXPECT_EQ(FormatStepPlan(StepPlan{}), L"offercheck");
  const std::optional<StepPlan> check = ParseStepPlan(L"offercheck");
  ASSERT_TRUE(check);
  EXPECT_EQ(check->job, StepJob::kOfferCheck);
  EXPECT_EQ(FormatStepPlan(StepPlan{.job = StepJob::kInstall}), L"install");
  EXPECT_EQ(FormatStepPlan(StepPlan{.job = StepJob::kInstall, .files = {1, kDigest}}),
            L"install with 1 file sha256=" + kDigest);
}

// Whatever a package the reader takes holds, within the limits on entries and values, its plan is
// written and can be approved.
TEST(StepPlan, TheLongestPlanThatTheLimitsAllowFits) {
  const std::wstring quotes(kLongestPlanValue, L'"');
  const std::wstring name(kLongestPlanValue, L'n');
  StepPlan plan{
      .job = StepJob::kInstall,
      .request = {.module = {.name = quotes,
                             .is_common = true,
                             .support_gg = L"TRUE",
                             .toolbar_accepted = true,
                             .chrome_accepted = true},
                  .options = {.local_package = true,
                              .quiet = true,
                              .search_offer = true,
                              .home_page_offer = true}},
      .entries = std::vector<PlannedEntry>(kMostPlanEntries, {{name, kDigest}, quotes, true}),
      .files = {kMostPlanFiles, kDigest},
      .transform = PlannedFile{name, kDigest}};
  const std::optional<std::wstring> text = FormatStepPlan(plan);
  ASSERT_TRUE(text);
  const std::optional<StepPlan> read = ParseStepPlan(*text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entries, plan.entries);
  EXPECT_EQ(read->files, plan.files);
}

// Nothing in the prompt's details may hide, disguise or add to what the administrator reads.
TEST(StepPlan, RefusesValuesThatCouldMisleadTheReader) {
  const std::pair<const char*, std::function<void(StepPlan&)>> changes[] = {
      {"a line break", [](StepPlan& p) { p.entries[0].parameter = L"/S\r\n/evil"; }},
      {"a tab", [](StepPlan& p) { p.entries[0].parameter = L"/S\t/evil"; }},
      {"a run of blanks that pushes text out of sight",
       [](StepPlan& p) { p.entries[0].parameter = L"/S" + std::wstring(2, L' ') + L"/evil"; }},
      {"a right-to-left override", [](StepPlan& p) { p.entries[0].file.name = L"s\u202Eexe.tes"; }},
      {"a look-alike letter", [](StepPlan& p) { p.entries[0].file.name = L"s\u0435tup.exe"; }},
      {"a value too long", [](StepPlan& p) { p.entries[0].parameter.assign(261, L'x'); }},
      {"a path for a name", [](StepPlan& p) { p.entries[0].file.name = L"..\\setup.exe"; }},
      {"a stream for a name", [](StepPlan& p) { p.entries[0].file.name = L"setup.exe:s"; }},
      {"a quote in a name", [](StepPlan& p) { p.entries[0].file.name = L"a\".exe"; }},
      {"a digest that is none", [](StepPlan& p) { p.entries[0].file.digest = L"x"; }},
      {"a digest without a file", [](StepPlan& p) { p.entries[1].file.digest = kDigest; }},
      {"a transform without a digest", [](StepPlan& p) { p.transform->digest.clear(); }},
      {"files without a digest", [](StepPlan& p) { p.files.digest.clear(); }},
      {"a digest of no files", [](StepPlan& p) { p.files.count = 0; }},
      {"more files than a package holds", [](StepPlan& p) { p.files.count = kMostPlanFiles + 1; }},
      {"a module name that breaks out", [](StepPlan& p) { p.request.module.name = L"x\n\"evil"; }},
      {"too many entries", [](StepPlan& p) { p.entries.resize(kMostPlanEntries + 1); }},
  };
  for (const auto& [change, apply] : changes) {
    StepPlan plan = Sample();
    apply(plan);
    EXPECT_FALSE(FormatStepPlan(plan)) << change;
  }
}

TEST(StepPlan, TakesOneSpellingOnly) {
  const std::wstring text = *FormatStepPlan(Sample());
  const auto replaced = [&](std::wstring_view from, std::wstring_view to) {
    std::wstring changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const std::pair<const char*, std::wstring> spellings[] = {
      {"two blanks", replaced(L" local", L"  local")},
      {"flags in another order", replaced(L"common local", L"local common")},
      {"a flag twice", replaced(L"local", L"local local")},
      {"a flag at the wrong place", replaced(L"no-file", L"no-file local")},
      {"a blank at the end", text + L' '},
      {"a blank at the start", L' ' + text},
      {"an unknown word", text + L" run-as-system"},
      {"capital digits", replaced(kOtherDigest, L"0123456789ABCDEF" + std::wstring(48, L'0'))},
      {"a lone quote inside", replaced(L"\"\"C:", L"\"C:")},
      {"an unended value", L"install module \"OCR"},
      {"a value run into a word", replaced(L"\"updater\" ", L"\"updater\"x")},
      {"a line break", replaced(L" run \"\"", L"\nrun \"\"")},
      {"another job", L"uninstall"},
      {"the offer check with more", L"offercheck run \"a.exe\" \"\" no-file"},
      {"a count with a leading zero", replaced(L" 120 ", L" 0120 ")},
      {"a count as another number", replaced(L" 120 ", L" 12e1 ")},
      {"one file as many", L"install with 1 files sha256=" + kDigest},
      {"many files as one", replaced(L"files", L"file")},
      {"no files, named", L"install with 0 files sha256=" + kDigest},
      {"files without a digest", replaced(L"files sha256=" + kDigest, L"files no-file")},
      {"files named one by one", replaced(L" with 120 files", L" with \"a.dll\"")},
      {"files after the transform",
       replaced(L" with 120 files sha256=" + kDigest, L"") + L" with 120 files sha256=" + kDigest},
      {"empty", L""},
  };
  for (const auto& [spelling, changed] : spellings) {
    EXPECT_FALSE(ParseStepPlan(changed)) << spelling;
  }
}

TEST(StepPlan, NamesTheEntriesOfTheListAsTheSystemFindsTheirFiles) {
  const std::vector<PlannedEntry> entries = PlanEntries(
      "<setup><file name='.\\SETUP' parameter='/x' iscommon='TRUE'/><other name='a'/>"
      "<FILE name='..\\..\\canary'/><file name='sub\\a.exe'/><file name='b.msi'/>"
      "<file name='c:\\b.exe'/></setup>");
  EXPECT_THAT(entries, ElementsAre(PlannedEntry{{L"SETUP.exe", L""}, L"/x", true}, PlannedEntry{},
                                   PlannedEntry{}, PlannedEntry{},
                                   PlannedEntry{{L"b.msi", L""}, L"", false}, PlannedEntry{}));
}

// The digest over the files stands for the list only if no two lists give the same bytes.
TEST(FileList, GivesEachListBytesOfItsOwnInAnyOrder) {
  const std::wstring third = L"fedcba9876543210" + std::wstring(48, L'0');
  const std::vector<PlannedFile> list = {{L"b.dll", kDigest}, {L"A.cab", kOtherDigest}};
  const std::optional<std::string> bytes = FileListBytes(list);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(FileListBytes({list[1], list[0]}), bytes);
  EXPECT_EQ(bytes->size(), 2 * (4 + 5 * 2 + 64));
  EXPECT_EQ(bytes->substr(0, 6), std::string("\x05\0\0\0A\0", 6));

  const std::pair<const char*, std::vector<PlannedFile>> others[] = {
      {"a file more", {list[0], list[1], {L"c.txt", third}}},
      {"a file fewer", {list[0]}},
      {"none", {}},
      {"a file renamed", {{L"c.dll", kDigest}, list[1]}},
      {"a name in other case", {{L"B.dll", kDigest}, list[1]}},
      {"a file changed", {{L"b.dll", third}, list[1]}},
      {"two contents swapped", {{L"b.dll", kOtherDigest}, {L"A.cab", kDigest}}},
      {"a name's end moved to the next", {{L"b.dl", kDigest}, {L"lA.cab", kOtherDigest}}},
  };
  for (const auto& [other, files] : others) {
    EXPECT_NE(FileListBytes(files), bytes) << other;
  }
  EXPECT_FALSE(FileListBytes({{L"a.dll", L"x"}})) << "a digest that is none";
}

}  // namespace
}  // namespace updater
