/*
 * Operates the plug-in through the editor's commands and compares what it shows and says with
 * expected values. Load sets ui_, which Find uses to choose between ribbon, menu and toolbar, so
 * it has to come before any lookup. Click goes through Find and then pumps the message queue, so
 * that notifications are handled before the next check. ExpectFaces picks the expected look of
 * both read commands by their Face and leaves the comparison to ExpectLook. TearDown unloads the
 * plug-in first and only then looks for leftovers.
 */
#include "tests/speech/fixture.h"

#include <stdexcept>

#include "platform/text.h"
#include "plugins/speech/decimal.h"

// GoogleTest finds this function through the namespace of its argument, so it has to be in voice.
void voice::PrintTo(const Manner& manner, std::ostream* out) {
  *out << platform::Narrow(manner.voice_id) << ", rate " << manner.rate << ", volume "
       << manner.volume;
}

namespace speech_test {

// menu_title carries the ampersand of the menu's access key, title is for toolbar and ribbon, and
// tooltip also serves as the menu item's description.
struct SpeechTest::Look {
  std::u16string menu_title, title, tooltip;
  int toolbar_icon, ribbon_icon;
};

// The text goes in unchanged, so callers pass it in its escaped form.
std::wstring Pitched(const std::wstring& text, int pitch) {
  return L"<PITCH ABSMIDDLE=\"" + std::to_wstring(pitch) + L"\">" + text + L"</PITCH>";
}

void SpeechTest::TearDown() {
  editor_.UnloadPlugins();
  // Messages posted during the unload must be handled before leftovers are counted.
  editor_.PumpMessages();
  EXPECT_THAT(editor_.Complaints(), testing::IsEmpty());
  EXPECT_EQ(FindWindowW(nullptr, L"Dialog"), nullptr);
  // A test may have given up its engine to use the one of the system.
  if (!engine_) return;
  EXPECT_EQ(engine_->live_objects, 0);
  EXPECT_EQ(engine_->unpurged_streams, 0);
}

void SpeechTest::Load(Ui ui) {
  ui_ = ui;
  // The mode has to be set before loading, when the plug-in decides which interface to build.
  editor_.ribbon_mode = ui == Ui::kRibbon;
  library_ = &editor_.LoadPlugin(test::BinFolder() / "Speech.dll");
}

editor::DocumentWindow& SpeechTest::OpenTenPages(int shown_index) {
  auto document = std::make_unique<editor::Pdf>();
  for (int index = 0; index < 10; ++index) document->objects.InsertPage(index);
  editor::DocumentWindow& window = editor_.Open(std::move(document));
  for (editor::PageView& view : window.view.pages) {
    view.page.text = u"Page " + speech::ToDecimal(view.index + 1);
  }
  window.view.current_page = shown_index;
  return window;
}

editor::Command& SpeechTest::Find(Name name) {
  editor::Command* command = editor_.ribbon.FindElement(name.ribbon);
  const editor::Menu* menu = editor_.menu_bar.Find({"View", "Read Out Loud"});
  const editor::Toolbar* toolbar = editor_.FindToolbar("Reading");
  // The ribbon result stays in place when the classic part is absent. If that is null as well, the
  // exception ends the test before a null pointer is dereferenced.
  if (ui_ == Ui::kMenu && menu) command = menu->Find(name.classic);
  if (ui_ == Ui::kToolbar && toolbar) command = toolbar->Find(name.classic);
  if (!command) throw std::runtime_error(std::string("there is no command ") + name.ribbon);
  return *command;
}

void SpeechTest::Click(Name name) {
  EXPECT_TRUE(Find(name).Click()) << name.ribbon << " is disabled";
  editor_.PumpMessages();
}

// Ends the utterance and delivers the notification. Tests that want the notification to stay
// queued call the engine's own EndStream instead.
void SpeechTest::EndStream() {
  EXPECT_TRUE(engine_->EndStream()) << "nothing is being spoken";
  editor_.PumpMessages();
}

std::vector<std::wstring> SpeechTest::Spoken() const {
  std::vector<std::wstring> texts;
  for (const voice::Utterance& utterance : engine_->utterances) texts.push_back(utterance.text);
  return texts;
}

void SpeechTest::ExpectFaces(Face page, Face document) {
  static const Look kPageLooks[] = {
      {u"Read Current &Page", u"Read Current Page", u"Read text on current page only", 20004,
       20078},
      {u"&Pause", u"Pause", u"Pause Reading Out Loud", 20006, 20080},
      {u"&Resume", u"Resume", u"Resume Reading Out Loud", 20008, 20082},
  };
  static const Look kDocumentLooks[] = {
      {u"Read from &Current Page", u"Read from Current Page",
       u"Read text from current page to end of document", 20005, 20092},
      {u"&Pause", u"Pause", u"Pause Reading Out Loud", 20007, 20074},
      {u"&Resume", u"Resume", u"Resume Reading Out Loud", 20009, 20076},
  };
  // The Face value is the index, so both tables must keep the order idle, pause, resume.
  ExpectLook(kPage, kPageLooks[static_cast<int>(page)], page);
  ExpectLook(kDocument, kDocumentLooks[static_cast<int>(document)], document);
  EXPECT_EQ(Find(kStop).IsEnabled(), page != Face::kIdle || document != Face::kIdle);
}

void SpeechTest::ExpectStopped() {
  ExpectFaces(Face::kIdle, Face::kIdle);
  if (engine_) {
    EXPECT_THAT(engine_->live_voices, testing::IsEmpty());
  }
}

void SpeechTest::ExpectLook(Name name, const Look& look, Face face) {
  SCOPED_TRACE(name.ribbon);
  // Expected texts take the mark of the current language, so the same tables serve before and
  // after a language change.
  const std::u16string mark = editor_.LanguageMark(editor_.language());
  const editor::Command& command = Find(name);
  EXPECT_EQ(command.IsChecked(), face != Face::kIdle);
  if (ui_ == Ui::kMenu) {
    EXPECT_EQ(command.title, mark + look.menu_title);
    EXPECT_EQ(static_cast<const editor::MenuItem&>(command).description, mark + look.tooltip);
    return;
  }
  EXPECT_EQ(command.title, mark + look.title);
  EXPECT_EQ(command.tooltip, mark + look.tooltip);
  if (ui_ == Ui::kToolbar) {
    EXPECT_TRUE(command.image == library_->Icon(look.toolbar_icon));
    return;
  }
  // One row for each Face, in order. The pause and resume rows differ in the last number only.
  constexpr std::array<int, 3> kStates[] = {{1, -1, -1}, {0, -1, 0}, {0, -1, 1}};
  const auto& element = static_cast<const editor::RibbonElement&>(command);
  EXPECT_EQ(element.label, element.title);
  EXPECT_EQ(element.state, kStates[static_cast<int>(face)]);
  EXPECT_TRUE(element.ShownImage() == library_->Icon(look.ribbon_icon));
}

}  // namespace speech_test
