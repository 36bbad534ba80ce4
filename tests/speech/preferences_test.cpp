// The preferences page, the profile, and how both reach the voice.
#include "plugins/speech/resource_ids.h"
#include "tests/speech/fixture.h"
#include "tests/support/win32/driver.h"
#include "tests/support/win32/screenshot.h"

namespace speech_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using voice::Manner;
using Section = std::map<std::u16string, std::u16string>;

// Works on the ribbon interface, the default of Load. The helpers act on page_, so Open has to
// come before them.
class Preferences : public SpeechTest {
 protected:
  Preferences() { Load(); }

  void Open() { page_ = editor_.OpenPreferences(); }
  void Toggle(int check_box) { page_.Item(check_box).Send(BM_CLICK); }
  void Choose(int list, const wchar_t* entry) {
    // CB_SELECTSTRING takes the first entry that begins with the text, so "1" could also match
    // "10". The assertion leaves only this helper when it fails; the calling test goes on.
    ASSERT_NE(page_.Item(list).Send(CB_SELECTSTRING, -1, entry), CB_ERR);
  }
  void PressKey(int control, int key) {
    page_.Item(control).Focus();
    // The key is posted, not sent, so that it passes through the message loop, where dialog keys
    // are handled before they reach the control.
    page_.Item(control).Post(WM_KEYDOWN, key);
    editor_.PumpMessages();
  }

  // The page in reading order, a disabled control in parentheses.
  std::wstring Shown() const {
    std::wstring shown;
    for (const int id :
         {IDC_VOLUME, IDC_DEFAULT_VOICE, IDC_VOICE_LABEL, IDC_VOICE, IDC_DEFAULT_ATTRIBUTES,
          IDC_PITCH_LABEL, IDC_PITCH, IDC_RATE_LABEL, IDC_RATE, IDC_READ_COMMENTS}) {
      const auto control = page_.Item<ui::Button>(id);
      std::wstring text = control.Text();
      // Only the check boxes answer with DLGC_BUTTON, which lets one loop treat labels, lists and
      // boxes alike.
      if (control.Send(WM_GETDLGCODE) & DLGC_BUTTON) text = control.IsChecked() ? L"[x]" : L"[ ]";
      shown += (shown.empty() ? L"" : L" ") + (control.IsEnabled() ? text : L"(" + text + L")");
    }
    return shown;
  }

  // Returns a reference into the profile, so a test can both inspect what was saved and plant
  // values for the plug-in to read.
  Section& Saved() { return editor_.profile[u"Speech"]; }

  ui::WindowRef page_;
};

TEST_F(Preferences, StartWithTheDefaults) {
  Open();
  // Both "default" boxes are ticked, which disables the controls they cover. The greyed list shows
  // Milo, although a reading with the default voice uses Zora.
  EXPECT_EQ(Shown(), L"10 [x] (V&oice:) (Milo) [x] (&Pitch:) (5) (&Rate:) (5) [x]");
  EXPECT_THAT(test::Entries(page_.Item<ui::ComboBox>(IDC_VOICE)),
              ElementsAre(L"Ada", L"Milo", L"Zora"));
  EXPECT_EQ(editor_.preferences_window().Text(), L"Speech");
  EXPECT_THAT(editor_.prepared_dialogs, ElementsAre(page_.handle()));
  editor_.PumpMessages();
  test::KeepScreenshot(editor_.preferences_window(), L"speech-preferences");

  editor_.SetLanguage(49016, u"de:");
  Open();
  EXPECT_EQ(page_.Item(IDC_READ_COMMENTS).Text(), L"de:Read &comments");
  // Opening the page, even twice, must not write to the profile.
  EXPECT_THAT(editor_.profile, IsEmpty());
}

TEST_F(Preferences, RoundTripAndShapeTheNextReading) {
  OpenTenPages();
  Open();
  for (const int box : {IDC_DEFAULT_VOICE, IDC_DEFAULT_ATTRIBUTES, IDC_READ_COMMENTS}) Toggle(box);
  Choose(IDC_VOLUME, L"3");
  Choose(IDC_VOICE, L"Ada");
  Choose(IDC_PITCH, L"7");
  Choose(IDC_RATE, L"2");
  const std::wstring chosen = L"3 [ ] V&oice: Ada [ ] &Pitch: 7 &Rate: 2 [ ]";
  EXPECT_EQ(Shown(), chosen);
  editor_.ApplyPreferences();
  Section expected{{u"bDefAttribute", u"0"}, {u"bDefVoice", u"0"},
                   {u"bReadComments", u"0"}, {u"nPitch", u"7"},
                   {u"nRate", u"2"},         {u"nVolume", u"3"},
                   {u"csVoice", u"Ada"},     {u"csTokenId", u"Tokens\\Ada"}};
  EXPECT_EQ(Saved(), expected);
  Click(kPage);
  // Levels run from 1 to 10 with 5 as neutral, and one level is worth 2 units of the engine: pitch
  // 7 becomes 4 and rate 2 becomes -6. Volume is multiplied by 10, so 3 becomes 30.
  EXPECT_EQ(Spoken().back(), Pitched(L"Page 1", 4));
  EXPECT_EQ(engine_->CurrentManner(), (Manner{L"Tokens\\Ada", -6, 30}));
  Click(kStop);

  Open();
  EXPECT_EQ(Shown(), chosen);
  Toggle(IDC_DEFAULT_VOICE);
  Toggle(IDC_DEFAULT_ATTRIBUTES);
  editor_.ApplyPreferences();
  // Returning to the defaults changes the two flags and the token id. The chosen voice name and
  // levels stay saved but unused: the next reading has pitch and rate 0, while the volume remains
  // 30.
  expected[u"bDefVoice"] = expected[u"bDefAttribute"] = u"1";
  expected[u"csTokenId"] = u"Tokens\\Zora";
  EXPECT_EQ(Saved(), expected);
  Click(kPage);
  EXPECT_EQ(Spoken().back(), Pitched(L"Page 1", 0));
  EXPECT_EQ(engine_->CurrentManner(), (Manner{L"Tokens\\Zora", 0, 30}));
}

TEST_F(Preferences, AreTakenFromTheProfileWhenADocumentBecomesCurrent) {
  // The cases build on each other, since a value that is absent or unusable leaves the earlier one
  // in force. The second case clamps pitch 99 to level 10 (engine value 10) and rate -3 to level 1
  // (engine value -8). The third names an unknown voice and no volume, so it keeps Milo and 40.
  // The last has neither flag, so the defaults win over the saved token and levels.
  const struct {
    Section saved;
    Manner manner;
    int pitch;
  } cases[] = {
      {{{u"bDefVoice", u"0"}, {u"csTokenId", u"Tokens\\Gone"}}, {L"", 0, 100}, 0},
      {{{u"bDefAttribute", u"0"},
        {u"nPitch", u"99"},
        {u"nRate", u"-3"},
        {u"nVolume", u"4"},
        {u"bDefVoice", u"0"},
        {u"csTokenId", u"Tokens\\Milo"}},
       {L"Tokens\\Milo", -8, 40},
       10},
      {{{u"bDefVoice", u"0"}, {u"csTokenId", u"Tokens\\Gone"}}, {L"Tokens\\Milo", 0, 40}, 0},
      {{{u"nPitch", u"9"}, {u"nRate", u"9"}, {u"csTokenId", u"Tokens\\Ada"}},
       {L"Tokens\\Zora", 0, 40},
       0},
  };
  for (const auto& [saved, manner, pitch] : cases) {
    Saved() = saved;
    // Opening a document makes it current, and that is when the profile is read again.
    OpenTenPages();
    Click(kPage);
    EXPECT_EQ(engine_->CurrentManner(), manner);
    EXPECT_EQ(Spoken().back(), Pitched(L"Page 1", pitch));
  }
}

TEST_F(Preferences, ChangeVolumeAndRateAtOnceButStopForAVoiceOrAPitch) {
  OpenTenPages();
  Click(kDocument);
  Open();
  // The rate list is disabled while the default attributes are in use, so the box is cleared
  // first.
  Toggle(IDC_DEFAULT_ATTRIBUTES);
  Choose(IDC_VOLUME, L"6");
  Choose(IDC_RATE, L"8");
  editor_.ApplyPreferences();
  EXPECT_EQ(engine_->CurrentManner(), (Manner{L"Tokens\\Zora", 6, 60}));
  ExpectFaces(Face::kIdle, Face::kPause);

  // The pitch is part of the markup already handed to the voice, so unlike volume and rate it ends
  // the reading.
  Choose(IDC_PITCH, L"2");
  editor_.ApplyPreferences();
  ExpectStopped();

  // Two clicks leave the reading paused, which shows that a change of voice ends a paused reading
  // too.
  Click(kDocument);
  Click(kDocument);
  Toggle(IDC_DEFAULT_VOICE);
  editor_.ApplyPreferences();
  ExpectStopped();
}

TEST_F(Preferences, ShowWhatTheyCanOfSavedVoices) {
  // A saved name is matched without regard to case. One that is not installed falls back to the
  // entry shown by default.
  const std::pair<const char16_t*, const wchar_t*> cases[] = {{u"zORA", L"Zora"},
                                                              {u"Gone", L"Milo"}};
  for (const auto& [saved, shown] : cases) {
    Saved()[u"csVoice"] = saved;
    Open();
    EXPECT_EQ(page_.Item(IDC_VOICE).Text(), shown);
  }

  engine_->installed.clear();
  Open();
  // The two spaces after the voice label stand around the empty text of the list.
  EXPECT_EQ(Shown(), L"10 [x] V&oice:  [x] &Pitch: 5 &Rate: 5 [x]");
  Toggle(IDC_DEFAULT_VOICE);
  editor_.ApplyPreferences();
  // The joined text is empty only if both values are, so one check covers the two.
  EXPECT_EQ(Saved()[u"csVoice"] + Saved()[u"csTokenId"], u"");
}

TEST_F(Preferences, HandleTabButLeaveEnterAndEscToTheEditor) {
  Open();
  PressKey(IDC_DEFAULT_VOICE, VK_TAB);
  // Focus skips the voice list between the two boxes because it is disabled.
  EXPECT_TRUE(page_.Item(IDC_DEFAULT_ATTRIBUTES).HasFocus());
  PressKey(IDC_VOLUME, VK_ESCAPE);
  EXPECT_FALSE(page_.Exists());
  EXPECT_THAT(editor_.profile, IsEmpty());

  Open();
  // Enter closes the page and saves it, whereas Esc above closed it and left the profile empty.
  PressKey(IDC_VOLUME, VK_RETURN);
  EXPECT_FALSE(page_.Exists());
  EXPECT_EQ(Saved()[u"nVolume"], u"10");
}

}  // namespace
}  // namespace speech_test
