// What the voice is given, and how a reading ends.
#include <windows.h>

#include <sapi.h>

#include <thread>

#include "platform/registry_key.h"
#include "tests/speech/fixture.h"

namespace speech_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The array is created for the first comment only. Later ones are appended to it, so they keep the
// order in which a test adds them.
void AddComment(editor::PageView& view, const std::string& contents) {
  using namespace editor::pdf;
  Dictionary& page = *view.page.dictionary;
  if (!page.Get("Annots")) page.Set("Annots", std::make_unique<Array>());
  As<Array>(page.Get("Annots"))
      ->Add(std::make_unique<Dictionary>())
      .Set("Contents", MakeString(contents));
}

class Reading : public SpeechTest {
 protected:
  Reading() { Load(); }

  // Index 7 leaves three pages to read, each for a different rule: characters that need replacing,
  // a page without text, and comments after the page text.
  editor::View& OpenAtPageEight() {
    editor::View& view = OpenTenPages(7).view;
    view.pages[7].page.text = u"The \uFB01le of R&D: a<b>c";
    view.pages[8].page.text.clear();
    AddComment(view.pages[9], "One");
    AddComment(view.pages[9], "Q&A");
    return view;
  }

  // The ligature is spelled out, the ampersand is escaped and the angle brackets become plain
  // letters. The empty page gives a fixed word without pitch markup. Each comment is followed by a
  // tab, with nothing between the page text and the first one.
  const std::vector<std::wstring> last_three_pages_{Pitched(L"The file of R&amp;D: altbgtc"),
                                                    L"BLANK", Pitched(L"Page 10One\tQ&amp;A\t")};
};

TEST_F(Reading, GoesPageByPageToTheEndOfTheDocument) {
  const editor::View& view = OpenAtPageEight();
  Click(kDocument);
  // The view turns together with the voice: at index 7 there is one utterance, at index 9 there
  // are three. Ending the third stream finishes the reading.
  for (int page = 7; page < 10; ++page) {
    EXPECT_EQ(view.current_page, page);
    EXPECT_THAT(Spoken(), SizeIs(page - 6));
    ExpectFaces(Face::kIdle, Face::kPause);
    EndStream();
  }
  EXPECT_EQ(Spoken(), last_three_pages_);
  ExpectStopped();
  for (const voice::Utterance& utterance : engine_->utterances) {
    // The XML flag makes the voice interpret the pitch markup instead of speaking it.
    EXPECT_EQ(utterance.flags, DWORD{SPF_ASYNC | SPF_IS_XML});
    EXPECT_EQ(utterance.manner, (voice::Manner{L"Tokens\\Zora", 0, 100}));
  }
}

TEST_F(Reading, ReadsNoPageTwiceWhenStreamsEndAtOnce) {
  // No EndStream is needed in this test: a single Click has to carry the reading through all three
  // pages, in order and without a repeat.
  engine_->streams_end_at_once = true;
  OpenAtPageEight();
  Click(kDocument);
  EXPECT_EQ(Spoken(), last_three_pages_);
  ExpectStopped();
}

TEST_F(Reading, CurrentPageEndsAfterOnePageAndLeavesOutCommentsIfAsked) {
  // Must be set before the document is opened, because the profile is read when a document becomes
  // current.
  editor_.profile[u"Speech"][u"bReadComments"] = u"0";
  editor::View& view = OpenTenPages(4).view;
  AddComment(view.pages[4], "Unheard");
  Click(kPage);
  EndStream();
  EXPECT_THAT(Spoken(), ElementsAre(Pitched(L"Page 5")));
  EXPECT_EQ(view.current_page, 4);
  ExpectStopped();
}

TEST_F(Reading, NotificationsOfAnEarlierVoiceTurnNoPage) {
  OpenTenPages();
  Click(kPage);
  engine_->EndStream();  // Its notification is still queued at the next click.
  Click(kDocument);
  // If the old notification counted for the new voice, the document reading would have moved on
  // and a third utterance, "Page 2", would follow.
  EXPECT_THAT(Spoken(), ElementsAre(Pitched(L"Page 1"), Pitched(L"Page 1")));
  ExpectFaces(Face::kIdle, Face::kPause);

  // The same race with Stop: the queued notification must not make a stopped reading go on.
  engine_->EndStream();
  Click(kStop);
  EXPECT_THAT(Spoken(), SizeIs(2));
}

TEST_F(Reading, StopsWhenTheEngineFailsOrAPageIsMissing) {
  editor::View& view = OpenTenPages().view;
  // The pointers let one body switch on each failure in turn and clear it again. The later check
  // of Spoken shows that neither attempt left an utterance behind.
  for (bool* failure : {&engine_->voice_creation_fails, &engine_->speaking_fails}) {
    *failure = true;
    Click(kDocument);
    ExpectStopped();
    *failure = false;
  }

  // The first page is still read; the reading ends when it should turn to the page that cannot be
  // had.
  view.pages[1].available = false;
  Click(kDocument);
  EndStream();
  EXPECT_THAT(Spoken(), ElementsAre(Pitched(L"Page 1")));
  ExpectStopped();

  // A document without pages leaves the command enabled, and clicking it simply ends in the
  // stopped state.
  editor_.Open(std::make_unique<editor::Pdf>());
  Click(kPage);
  ExpectStopped();
}

// Wine's own engine has real tokens and categories, and a voice that cannot speak.
TEST_F(Reading, FindsTheDefaultVoiceOfTheSystemsEngine) {
  // Dropping the test engine lets the plug-in reach the one of the system, which has no default
  // voice to offer yet.
  engine_.reset();
  OpenTenPages();
  Click(kPage);
  EXPECT_THAT(editor_.messages, ElementsAre(u"Lack of speech language package."));

  const std::wstring voices = LR"(SOFTWARE\Microsoft\Speech\Voices)";
  platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, voices + LR"(\Tokens\Mute)");
  const auto category = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, voices);
  for (const wchar_t* name : {L"DefaultTokenId", L"DefaultDefaultTokenId"}) {
    category.WriteString(name, LR"(HKEY_LOCAL_MACHINE\)" + voices + LR"(\Tokens\Mute)");
  }
  Click(kPage);
  // The count stays at one because the second click does find a voice; the reading then stops
  // without another message.
  EXPECT_THAT(editor_.messages, SizeIs(1));
  ExpectStopped();
}

// Gives whether Stop is enabled after a click on Read, on a thread with the given COM model.
bool StartsReadingIn(COINIT model, bool voice_creation_fails) {
  bool reading = false;
  // A thread keeps the COM model it was first initialised with, so each model gets a thread of its
  // own. Joining at once makes it valid to capture locals by reference and to read the result
  // afterwards.
  std::jthread([&] {
    CoInitializeEx(nullptr, model);
    {
      // The inner block destroys the editor and then the engine while COM is still initialised.
      voice::Engine engine;
      engine.voice_creation_fails = voice_creation_fails;
      editor::WindowsEditor editor;
      editor.LoadPlugin(test::BinFolder() / "Speech.dll");
      auto document = std::make_unique<editor::Pdf>();
      document->objects.InsertPage(0);
      editor.Open(std::move(document));
      editor.ribbon.FindElement(kPage.ribbon)->Click();
      EXPECT_THAT(editor.messages, IsEmpty());
      reading = editor.ribbon.FindElement(kStop.ribbon)->IsEnabled();
    }
    CoUninitialize();
    // S_OK is returned only if COM was not initialised on this thread; one missing release would
    // give S_FALSE.
    EXPECT_EQ(CoInitializeEx(nullptr, model), S_OK) << "COM was left initialised";
    CoUninitialize();
  }).join();
  return reading;
}

TEST(Com, StaysBalancedAndItsFailureStopsTheReading) {
  EXPECT_TRUE(StartsReadingIn(COINIT_APARTMENTTHREADED, false));
  EXPECT_FALSE(StartsReadingIn(COINIT_APARTMENTTHREADED, true));
  // In a multithreaded apartment the reading does not start, and as in the other cases no message
  // is shown.
  EXPECT_FALSE(StartsReadingIn(COINIT_MULTITHREADED, false));
}

TEST_F(Reading, UnloadStopsTheVoice) {
  OpenTenPages();
  Click(kDocument);
  ASSERT_TRUE(engine_->IsSpeaking());
  // The plug-in keeps a hidden window while it is loaded; TearDown checks that none with this
  // title is left.
  ASSERT_NE(FindWindowW(nullptr, L"Dialog"), nullptr);
  EXPECT_FALSE(IsWindowVisible(FindWindowW(nullptr, L"Dialog")));
  editor_.UnloadPlugins();
  // The ribbon elements outlast the unload, otherwise Find would throw here.
  ExpectStopped();
}

TEST_F(Reading, OutlastsItsOwnActivationAndEventsOfOtherDocuments) {
  editor::DocumentWindow& other = OpenTenPages();
  editor::DocumentWindow& ignored = OpenTenPages();
  ignored.kind = 1;
  // Opened last, so this is the document the click below reads.
  editor::DocumentWindow& read = OpenTenPages();
  Click(kDocument);
  Click(kRateUp);

  // Calling the registered handlers directly sends an event for a chosen window without the editor
  // changing its own state.
  const host::DocEventRecord& events = editor_.subscriptions.doc_events.at(0);
  editor_.Activate(read);
  events.on_deactivated(nullptr, editor::ToHandle(&other));
  events.on_activated(nullptr, editor::ToHandle(&ignored));
  editor_.Close(other);
  // Turning to the next page proves that the reading is still alive and not merely still
  // displayed.
  EndStream();
  ExpectFaces(Face::kIdle, Face::kPause);
  Click(kRateUp);
  // Two clicks of 2 add up to 4, so the first step survived both the events and the page turn.
  EXPECT_EQ(engine_->CurrentManner().value().rate, 4);

  // A paused reading must stay paused when its own document is activated again.
  Click(kDocument);
  editor_.Activate(read);
  ExpectFaces(Face::kIdle, Face::kResume);
}

TEST_F(Reading, StopsWhenItsDocumentIsLeftReplacedOrClosed) {
  editor::DocumentWindow& other = OpenTenPages();
  editor::DocumentWindow& read = OpenTenPages();
  const host::DocEventRecord& events = editor_.subscriptions.doc_events.at(0);
  const std::pair<host::DocumentProc, editor::DocumentWindow*> cases[] = {
      {events.on_deactivated, &read}, {events.on_activated, &other}, {events.on_closed, &read}};
  // Each round starts a new reading of the same document. Because only the handlers are called,
  // the window still exists after the "closed" event.
  for (const auto& [event, window] : cases) {
    Click(kDocument);
    event(nullptr, editor::ToHandle(window));
    ExpectStopped();
  }
}

}  // namespace
}  // namespace speech_test
