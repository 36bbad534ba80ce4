// The portable half of Speech: what a page says, and what the profile holds.
#include <gmock/gmock.h>

#include "plugins/speech/page_text.h"
#include "plugins/speech/speech_data.h"
#include "plugins/speech/utterance.h"
#include "testbed/editor/editor.h"

namespace speech {
namespace {

// Of the six annotations three have contents: a plain string, the UTF-16 text for Ж and an empty
// one. The others lack the entry, are null, or refer to an object that does not exist.
constexpr char kCommentedPage[] = R"(%PDF-1.7
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /Annots [
  << /Subtype /Text /Contents (One) >> << /Subtype /Popup >> null 99 0 R
  << /Subtype /Link /Contents <FEFF0416> >> << /Subtype /Ink /Contents () >>] >> endobj
trailer << /Root 1 0 R /Size 4 >>
)";

class SpeechText : public testing::Test {
 protected:
  // No library is loaded here to connect itself to the host, so the test binds the function table
  // before using the portable code.
  SpeechText() { host::Bind(editor::Server::TableManager(), {}); }
  void TearDown() override { EXPECT_THAT(editor_.Complaints(), testing::IsEmpty()); }

  editor::Editor editor_;
};

TEST(Utterance, SpellsOutLigaturesAndLetsNoTextBecomeMarkup) {
  // Characters that may not stand in the markup become one space each, while tab and line ends are
  // kept. A surrogate pair in the right order survives; in the wrong order it gives two spaces.
  // Every ampersand is escaped, even in text that looks escaped already, and %s stays literal
  // text.
  const std::pair<const char16_t*, std::u16string> cases[] = {
      {u"\uFB00 \uFB01 \uFB02 \uFB03 \uFB04 \uFB05 \uFB06 \uFB07",
       u"ff fi fl ffi ffl St st \uFB07"},
      {u"a<b>c", u"altbgtc"},
      {u"a\2b\f\uFFFE\t\r\n", u"a b  \t\r\n"},
      {u"\xD83D\xDE00|\xD83D|\xDE00|\xDE00\xD83D|\xD83D", u"\xD83D\xDE00| | |  | "},
      {u"R&D &lt; &", u"R&amp;D &amp;lt; &amp;"},
      {u"</PITCH><SILENCE MSEC=\"9\"/>%s", u"lt/PITCHgtltSILENCE MSEC=\"9\"/gt%s"},
  };
  for (const auto& [text, spoken] : cases) {
    EXPECT_EQ(MakeUtterance(text, -8), u"<PITCH ABSMIDDLE=\"-8\">" + spoken + u"</PITCH>");
  }
  // An empty text drops the markup together with the pitch.
  EXPECT_EQ(MakeUtterance(u"", 4), u"BLANK");
}

TEST_F(SpeechText, CommentsOfAnyTypeFollowThePageTextAndBrokenOnesAreSkipped) {
  editor::PageView& view =
      editor_.Open(std::make_unique<editor::Pdf>(kCommentedPage)).view.pages[0];
  view.page.text = u"Page";
  const host::PdfPage page = PreparePage(editor::ToHandle(&view));
  // An empty comment still adds its tab, hence the two at the end; the three entries without
  // contents add nothing.
  EXPECT_EQ(CollectPageText(page, true), u"PageOne\tЖ\t\t");
  EXPECT_EQ(CollectPageText(page, false), u"Page");
}

TEST_F(SpeechText, SavedLevelsAreClamped) {
  // Parsing skips leading space and stops at the first character that is not a digit, so " 3x"
  // gives 3. Text without a number ends at 1, and a number too large for an integer ends at 10.
  // The low byte of U+0135 is the code of the digit 5, so narrowing the characters would wrongly
  // give 5.
  const std::pair<const char16_t*, int> cases[] = {
      {u"7", 7}, {u" 3x", 3}, {u"0", 1},      {u"-4", 1},
      {u"", 1},  {u"11", 10}, {u"\u0135", 1}, {u"99999999999999999999", 10},
  };
  for (const auto& [text, level] : cases) {
    editor_.profile[u"Speech"] = {{u"nVolume", text}, {u"nPitch", text}, {u"nRate", text}};
    const Levels levels = CSpeechDataMgr::Saved().levels;
    EXPECT_THAT((std::array{levels.volume, levels.pitch, levels.rate}), testing::Each(level));
  }
}

}  // namespace
}  // namespace speech
