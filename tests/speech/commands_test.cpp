// The commands in the menu, on the toolbar and on the ribbon.
#include "tests/speech/fixture.h"

namespace speech_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Shortcut = std::array<int, 4>;

// Runs each test body once per interface. The plug-in is loaded in the constructor, so it is
// already in place when a test opens its first document.
class Commands : public SpeechTest, public testing::WithParamInterface<Ui> {
 protected:
  Commands() { Load(GetParam()); }
};

// The rows form one continuous session, not separate cases: each starts from the state the row
// before it left, and the utterance count is a running total. Inserting or moving a row changes
// what the later ones must expect.
TEST_P(Commands, FollowTheStateTable) {
  using enum Face;
  // A second click on the same command pauses or resumes and adds no utterance, while a click on
  // the other command begins a new one. In the ninth row, for example, the page reading is paused
  // with 3 utterances; clicking kDocument sets the page face back to kIdle, shows kPause on the
  // document command and brings the count to 4. kStop is tried both on a running voice (row 12)
  // and on a paused one (row 15).
  const struct {
    Name click;
    Face page, document;
    size_t utterances;
  } steps[] = {
      {kPage, kPause, kIdle, 1},      {kPage, kResume, kIdle, 1},     {kPage, kPause, kIdle, 1},
      {kDocument, kIdle, kPause, 2},  {kDocument, kIdle, kResume, 2}, {kDocument, kIdle, kPause, 2},
      {kPage, kPause, kIdle, 3},      {kPage, kResume, kIdle, 3},     {kDocument, kIdle, kPause, 4},
      {kDocument, kIdle, kResume, 4}, {kPage, kPause, kIdle, 5},      {kStop, kIdle, kIdle, 5},
      {kDocument, kIdle, kPause, 6},  {kDocument, kIdle, kResume, 6}, {kStop, kIdle, kIdle, 6},
  };
  OpenTenPages();
  ExpectStopped();
  for (const auto& step : steps) {
    // The pointer difference gives the zero-based row number in a failure message. It needs the
    // loop variable to be a reference into the array, not a copy.
    SCOPED_TRACE(&step - steps);
    Click(step.click);
    ExpectFaces(step.page, step.document);
    EXPECT_THAT(Spoken(), SizeIs(step.utterances));
    // A face tells what the next click would do, so kPause goes with a running voice and kResume
    // with a paused one. A paused voice still counts as speaking.
    EXPECT_EQ(engine_->IsSpeaking(), step.page != kIdle || step.document != kIdle);
    EXPECT_EQ(engine_->IsPaused(), step.page == kResume || step.document == kResume);
  }
}

TEST_P(Commands, StepTheLiveVoiceToTheEndsOfItsScalesWithoutSaving) {
  // Counts the clicks that are accepted before the command refuses one. It uses the command's own
  // Click because the helper of the fixture would report the expected refusal as a failure. The
  // limit of 20 ends the loop if a command fails to become disabled.
  const auto click_until_disabled = [&](Name name) {
    int clicks = 0;
    while (clicks < 20 && Find(name).Click()) ++clicks;
    return clicks;
  };
  OpenTenPages();
  // Before the first reading there is no live voice to adjust, so both commands must refuse their
  // very first click.
  EXPECT_EQ(click_until_disabled(kRateUp) + click_until_disabled(kRateDown), 0);
  Click(kPage);
  // One click moves the rate by 2. From 0, five clicks reach 10, and from there nine reach -8.
  EXPECT_EQ(click_until_disabled(kRateUp), 5);
  // Calling the handler directly goes round the disabled state that ended the loop, so the rate
  // has to stay at 10 without its help.
  Find(kRateUp).execute(nullptr);
  EXPECT_EQ(engine_->CurrentManner().value().rate, 10);
  EXPECT_EQ(click_until_disabled(kRateDown), 9);
  EXPECT_EQ(engine_->CurrentManner().value().rate, -8);
  if (ui_ == Ui::kRibbon) {
    // Volume moves by 10 between 10 and 100, which makes nine clicks each way. Its commands have
    // no classic name, so Find can reach them on the ribbon only.
    EXPECT_EQ(click_until_disabled(kVolumeDown), 9);
    EXPECT_EQ(engine_->CurrentManner().value().volume, 10);
    EXPECT_EQ(click_until_disabled(kVolumeUp), 9);
    EXPECT_EQ(engine_->CurrentManner().value().volume, 100);
  }
  EXPECT_THAT(editor_.profile, IsEmpty());
}

TEST_P(Commands, RefuseWithoutAVoiceOrThePermission) {
  // With the plug-in loaded but no document open, reading is already unavailable.
  EXPECT_FALSE(Find(kPage).IsEnabled());
  editor::DocumentWindow& window = OpenTenPages();
  // A window of kind 1 disables both read commands. The kind must go back to 0 before the clicks
  // below, since Click fails the test on a disabled command.
  window.kind = 1;
  EXPECT_FALSE(Find(kPage).IsEnabled() || Find(kDocument).IsEnabled());
  window.kind = 0;

  // First every bit except 0x200 is set, then that bit alone, so the outcome can depend on nothing
  // but this one permission. Unlike the window kind, a missing permission leaves the commands
  // enabled and is reported on the click.
  window.permissions = {~0x200u};
  Click(kPage);
  Click(kDocument);
  window.permissions = {0x200};
  // The exchange takes the default voice away and keeps its id for the last part of the test.
  const std::wstring default_id = std::exchange(engine_->default_id, L"");
  Click(kPage);
  const std::u16string denied =
      u"You cannot read this document without the permission to copy the content for "
      u"accessibility.";
  // The list holds the messages of all three clicks in order. The third one shows that bit 0x200
  // is enough to get past the permission check and on to the search for a voice.
  EXPECT_THAT(editor_.messages, ElementsAre(denied, denied, u"Lack of speech language package."));
  ExpectStopped();

  // The same click works as soon as a default voice exists again, without reloading the plug-in or
  // reopening the document.
  engine_->default_id = default_id;
  Click(kPage);
  EXPECT_TRUE(engine_->IsSpeaking());
}

TEST_P(Commands, KeepTheirStateThroughALanguageChange) {
  OpenTenPages();
  // The first click starts the reading and the second pauses it, so the language changes while the
  // command shows its resume look.
  Click(kPage);
  Click(kPage);
  editor_.SetLanguage(49016, u"de:");
  ExpectFaces(Face::kResume, Face::kIdle);
  // These tooltips are spelled out because they are not the loading texts with a mark in front:
  // the ribbon, for instance, starts with "Increase Speech Rate".
  EXPECT_EQ(Find(kRateUp).tooltip, u"de:Increase reading speed");
  EXPECT_EQ(Find(kRateDown).tooltip, u"de:Slow down reading speed");
  EXPECT_EQ(Find(kStop).title, ui_ == Ui::kMenu ? u"de:&Stop" : u"de:Stop");
  if (ui_ == Ui::kRibbon) {
    EXPECT_EQ(editor_.ribbon.FindElement("View_Read_Read")->label, u"de:Read");
    EXPECT_EQ(Find(kVolumeDown).title, u"de:Volume Down");
  } else {
    // Menu and toolbar are built together, so both are checked in either classic mode; ui_ only
    // decides where Find looks.
    EXPECT_EQ(editor_.menu_bar.Find({"View"})->Find("Read Out Loud")->title, u"de:Re&ad Out Loud");
    EXPECT_EQ(editor_.FindToolbar("Reading")->title, u"de:Read");
    EXPECT_EQ(editor_.FindToolbar("Reading")->caption, u"de:Rea&d");
  }

  // The second change covers the document command and its pause look. The texts must be exactly
  // the new mark plus the plain text, so a mark put in front of an already marked text would fail.
  Click(kDocument);
  editor_.SetLanguage(49014, u"fr:");
  ExpectFaces(Face::kIdle, Face::kPause);
}

TEST_P(Commands, ThePauseEventOnlyEverPauses) {
  OpenTenPages();
  // With nothing being read, the event must not start or mark anything.
  editor_.SendAppEvent(1);
  ExpectStopped();
  Click(kDocument);
  editor_.SendAppEvent(2);
  EXPECT_FALSE(engine_->IsPaused());
  // Sending event 1 twice tells pausing from toggling: a toggle would have the voice running again
  // after the second round.
  for (int repeat = 0; repeat < 2; ++repeat) {
    editor_.SendAppEvent(1);
    EXPECT_TRUE(engine_->IsPaused());
  }
  // The event names no ribbon element to relabel.
  ExpectFaces(Face::kIdle, ui_ == Ui::kRibbon ? Face::kPause : Face::kResume);
  // The click resumes on the ribbon too, although the command still shows its pause look there. It
  // follows the state of the voice and not the label.
  Click(kDocument);
  EXPECT_FALSE(engine_->IsPaused());
}

// The array follows the order of the Ui enumerators, so Ui::kMenu, with value 1, gives "Menu". A
// change to that order has to be repeated here, or the tests run under the wrong names.
std::string NameOf(const testing::TestParamInfo<Ui>& info) {
  return std::array{"Ribbon", "Menu", "Toolbar"}[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(In, Commands, testing::Values(Ui::kRibbon, Ui::kMenu, Ui::kToolbar),
                         NameOf);

using Interface = SpeechTest;

TEST_F(Interface, RibbonHasAGroupAndThreeMoreElements) {
  Load(Ui::kRibbon);
  EXPECT_EQ(library_->plugin.name, "VelmoInnerPluginReadOutLoud");
  const editor::RibbonPanel& panel = editor_.ribbon.Find("Ribbon_Category_View")->panels.front();
  EXPECT_EQ(panel.name, "View_Panel_Assistant");
  EXPECT_TRUE(panel.icon == library_->Icon(20084));
  // Only four elements sit directly in the panel; the read and volume commands are children of the
  // first.
  EXPECT_THAT(panel.elements.Names(),
              ElementsAre("View_Read_Read", kRateUp.ribbon, kRateDown.ribbon, kStop.ribbon));
  EXPECT_THAT(panel.elements.list[0]->children.Names(),
              ElementsAre(kPage.ribbon, kDocument.ribbon, kVolumeUp.ribbon, kVolumeDown.ribbon));
  EXPECT_THAT(editor_.toolbars, IsEmpty());

  // A key of 0 means that no shortcut is expected.
  const struct {
    const char* name;
    std::u16string label, tooltip;
    int small_icon, key;  // The large icon has the next number.
  } elements[] = {
      {"View_Read_Read", u"Read", u"", 20084, 0},
      {kPage.ribbon, u"Read Current Page", u"Read text on current page only", 20078, 'V'},
      {kDocument.ribbon, u"Read from Current Page",
       u"Read text from current page to end of document", 20092, 'B'},
      {kVolumeUp.ribbon, u"Volume Up", u"Click to turn the volume up", 20090, 0},
      {kVolumeDown.ribbon, u"Volume Down", u"Click to turn the volume down", 20088, 0},
      {kRateUp.ribbon, u"Rate Up", u"Increase Speech Rate", 20072, 0},
      {kRateDown.ribbon, u"Rate Down", u"Decrease Speech Rate", 20070, 0},
      {kStop.ribbon, u"Stop", u"Stop Reading Out Loud", 20086, 'E'},
  };
  for (const auto& [name, label, tooltip, small_icon, key] : elements) {
    SCOPED_TRACE(name);
    // Find has to descend into the children as well, because four of the rows name elements that
    // are not directly in the panel.
    const editor::RibbonElement& element = *panel.elements.Find(name);
    EXPECT_EQ(element.label, label);
    EXPECT_EQ(element.tooltip, tooltip);
    EXPECT_TRUE(element.image == library_->Icon(small_icon) && element.image.width() == 16);
    EXPECT_TRUE(element.large_image == library_->Icon(small_icon + 1) &&
                element.large_image.width() == 32);
    // The parentheses keep the commas of the braced list from being taken as separators of macro
    // arguments.
    EXPECT_EQ(element.shortcut, key ? (Shortcut{0, 1, 1, key}) : Shortcut{});
  }
}

TEST_F(Interface, RibbonSharesAPanelThatIsThereAlready) {
  auto& panels = editor_.ribbon.Find("Ribbon_Category_View")->panels;
  // The panel exists before the plug-in loads. One panel holding four elements afterwards means
  // that the plug-in joined it by name and did not add a second.
  panels.emplace_back().name = "View_Panel_Assistant";
  Load(Ui::kRibbon);
  ASSERT_THAT(panels, SizeIs(1));
  EXPECT_THAT(panels.front().elements.list, SizeIs(4));
}

TEST_F(Interface, ClassicMenuAndToolbarComeAndGo) {
  Load(Ui::kMenu);
  // View belongs to the editor and is there before and after the plug-in, so this reference can be
  // used again after the unload. The submenu and toolbar references below must not be.
  const editor::Menu& view = *editor_.menu_bar.Find({"View"});
  EXPECT_THAT(view.Names(),
              ElementsAre("Full Screen", "endViewModeGroup", "Read Out Loud", "Toolbars"));
  const editor::Menu& menu = *view.Find("Read Out Loud")->submenu;
  EXPECT_THAT(menu.Names(), ElementsAre("Read this page", "Read this doc", "Separate", "Rate up",
                                        "Rate down", "Separate", "Stop"));
  // Index 2 is the first of the two entries named "Separate" and index 3 is "Rate up". The name
  // alone would not prove that the entry is a real separator.
  EXPECT_TRUE(menu.items[2]->is_separator && !menu.items[3]->is_separator);
  EXPECT_EQ(Find(kRateDown).tooltip, u"&Decrease Speech Rate");
  EXPECT_EQ(Find(kPage).shortcut, (Shortcut{0, 1, 1, 'V'}));
  EXPECT_EQ(Find(kDocument).shortcut, (Shortcut{0, 1, 1, 'B'}));
  EXPECT_EQ(Find(kStop).shortcut, (Shortcut{0, 1, 1, 'E'}));

  const editor::Toolbar& toolbar = *editor_.FindToolbar("Reading");
  EXPECT_THAT(toolbar.Names(), ElementsAre("Read this page", "Read this doc", "0", "Rate down",
                                           "Rate up", "1", "Stop"));
  EXPECT_TRUE(toolbar.buttons[2]->is_separator);
  for (const auto& [name, icon] :
       {std::pair{"Stop", 20010}, {"Rate up", 20011}, {"Rate down", 20012}}) {
    EXPECT_TRUE(toolbar.Find(name)->image == library_->Icon(icon)) << name;
    EXPECT_EQ(toolbar.Find(name)->image.width(), 24) << name;
  }

  editor_.UnloadPlugins();
  EXPECT_THAT(view.Names(), ElementsAre("Full Screen", "endViewModeGroup", "Toolbars"));
  EXPECT_THAT(editor_.toolbars, IsEmpty());
}

TEST_F(Interface, MenuDoesWithoutItsAnchorAndWithoutTheToolbar) {
  editor::Menu& view = *editor_.menu_bar.Find({"View"});
  // Without the entry it is normally placed after, the submenu has to land at the end of View.
  view.Find("endViewModeGroup")->Unlink();
  Load(Ui::kMenu);
  EXPECT_EQ(view.Names().back(), "Read Out Loud");

  // The reading must run with the toolbar out of reach. The toolbars are put back at the end,
  // before TearDown unloads the plug-in and looks for complaints.
  const auto hidden_toolbars = std::exchange(editor_.toolbars, {});
  OpenTenPages();
  Click(kPage);
  ExpectFaces(Face::kPause, Face::kIdle);
  Click(kStop);
  ExpectStopped();
  editor_.toolbars = hidden_toolbars;
}

TEST_F(Interface, ToolbarDoesWithoutAMenuBar) {
  // Set before Load, because the plug-in builds its interface while it is being loaded.
  editor_.mishaps.no_menu_bar = true;
  Load(Ui::kToolbar);
  OpenTenPages();
  Click(kDocument);
  ExpectFaces(Face::kIdle, Face::kPause);
}

// A refused preferences page is tolerated: the library counts as started and keeps its application
// event subscription, but adds no toolbar.
TEST_F(Interface, IsNotBuiltWhenThePreferencesPageIsRefused) {
  editor_.mishaps.prefs_page_refused = true;
  Load(Ui::kMenu);
  EXPECT_TRUE(library_->started);
  EXPECT_THAT(editor_.toolbars, IsEmpty());
  EXPECT_THAT(editor_.subscriptions.app_events, SizeIs(1));
}

// Refused document events, in contrast, make the start fail, and neither a preferences page nor an
// application event subscription may remain.
TEST_F(Interface, InitFailsWhenDocumentEventsAreRefused) {
  editor_.mishaps.doc_events_refused = true;
  Load(Ui::kMenu);
  EXPECT_FALSE(library_->started);
  EXPECT_THAT(editor_.subscriptions.prefs_pages, IsEmpty());
  EXPECT_THAT(editor_.subscriptions.app_events, IsEmpty());
}

}  // namespace
}  // namespace speech_test
