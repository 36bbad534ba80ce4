// Collecting, dating and sorting comments.
#include "plugins/summary/collection.h"
#include "plugins/summary/sorting.h"
#include "tests/summary/workbench_test.h"

namespace summary {
namespace {

using Comments = WorkbenchTest;

// Each record's text ('?' when it has none), its review replies in braces and its replies in
// parentheses.
std::u16string Outline(const std::vector<const CommentRecord*>& records) {
  // Lists follow a record's text at once and neighbours are not separated, so a note a with review
  // c and replies b and d reads a{c}(bd).
  std::u16string outline;
  for (const CommentRecord* record : records) {
    outline += record->contents.empty() ? u"?" : record->contents;
    if (!record->review_replies.empty()) outline += u'{' + Outline(record->review_replies) + u'}';
    if (!record->replies.empty()) outline += u'(' + Outline(record->replies) + u')';
  }
  return outline;
}

TEST_F(Comments, RepliesAreThreadedWhateverTheirOrder) {
  // The references are worked out on source_, while the annotations go to a new source for each
  // case. The object numbers agree because both sources are still new; an object added to source_
  // before this would make the replies point elsewhere. to(0) is the case's first annotation.
  const auto to = [&](size_t index) { return "/IRT " + source_.Upcoming(index) + ' '; };
  const std::string review = "/StateModel (Review) ";
  struct Case {
    std::vector<std::string> annotations;
    std::u16string outline;
  };
  // Loops must neither hang nor lose a note: a and b answer each other and give b(a), and c, which
  // answers itself, starts a thread. A group member is left out, but once c answers it a record
  // without text holds its place, as in a(?(c)). The link too is there as an empty record that
  // carries its reply.
  for (const Case& c : {
           Case{{Note("a"), Note("b", to(0)), Note("c", to(0) + review), Note("d", to(0))},
                u"a{c}(bd)"},
           Case{{Note("b", to(2)), Note("c"), Note("a")}, u"a(b)c"},
           // A state that is seen first must not make a state of the reply that it is about.
           Case{{Note("c", to(1) + review), Note("b", to(2)), Note("a")}, u"a(b{c})"},
           Case{{Note("a"), Note("b", to(0) + "/StateModel (Marked)")}, u"a(b)"},
           Case{{Note("a", to(1)), Note("b", to(0)), Note("c", to(2))}, u"b(a)c"},
           Case{{Note("a"), Note("b", to(0) + "/RT /Group")}, u"a"},
           Case{{Note("c", to(1)), Note("b", to(2) + "/RT /Group"), Note("a")}, u"a(?(c))"},
           Case{{"/Subtype /Link /Contents (a)", Note("b", to(0)), "/Subtype /Strikeout"}, u"?(b)"},
       }) {
    SourceText source;
    source.AddPage(c.annotations);
    EXPECT_EQ(Outline(CollectPageComments(Open(source), 0, {}).top_level), c.outline);
  }
}

TEST_F(Comments, TheTypeFilterKeepsOrDropsWholeThreads) {
  // The filter goes by the comment that starts a thread: the highlight b is dropped with the note
  // a that it answers, and the note d stays with the highlight c.
  source_.AddPage({Note("a"), "/Subtype /Highlight /Contents (b) /IRT " + source_.Upcoming(0),
                   "/Subtype /Highlight /Contents (c)", Note("d", "/IRT " + source_.Upcoming(2))});
  EXPECT_EQ(Outline(CollectPageComments(Open(source_), 0, CommentType::kHighlight).top_level),
            u"c(d)");
}

TEST_F(Comments, TextsAreReadInEveryEncoding) {
  // The same two characters in PDFDocEncoding, in UTF-16 of both byte orders and in UTF-8; the
  // last three begin with a byte order mark.
  for (const std::string stored : {"E9A0", "FEFF00E920AC", "FFFEE900AC20", "EFBBBFC3A9E282AC"}) {
    SourceText source;
    source.AddPage({"/Subtype /Text /Contents <" + stored + ">"});
    EXPECT_EQ(Outline(CollectPageComments(Open(source), 0, {}).top_level), u"é€") << stored;
  }
}

TEST_F(Comments, DatesAreShownInTheEditorsLanguage) {
  constexpr std::u16string_view kAfternoon = u"D:20240305140709+01'00'";
  struct Case {
    std::u16string_view stored;
    int language;
    std::u16string shown, day;
  };
  // Parts that the stored date lacks come out as zeros, as does a text that is no date. The offset
  // +01'00' does not shift the time. With am and pm, 12 is taken off from noon on, so 14 becomes
  // 02 and 12 becomes 00.
  for (const Case& c : {
           Case{kAfternoon, 49001, u"2024-03-05 14:07:09", u"2024-03-05"},
           Case{kAfternoon, 49033, u"2024-03-05 02:07:09 pm", u"2024-03-05"},
           Case{u"2024030512", 49008, u"2024-03-05 00:00:00 pm", u"2024-03-05"},
           Case{u"D:2024", 49019, u"2024-00-00 00:00:00 am", u"2024-00-00"},
           Case{u"D:20240305040709", 49010, u"4:07:09 5-3-2024", u"5-3-2024"},
           Case{kAfternoon, 49016, u"05-03-2024 14:07:09 ", u"05-03-2024"},
           Case{u"2024-03-05 14:07", 49018, u"05/03/2024 14:07:00 ", u"05/03/2024"},
           Case{kAfternoon, 49037, u"5/3/2024 14:07:09", u"5/3/2024"},
           Case{u"soon", 49001, u"0000-00-00 00:00:00", u"0000-00-00"},
       }) {
    EXPECT_EQ(FormatCommentDate(ParseCommentDate(c.stored), c.language), c.shown);
    EXPECT_EQ(FormatCommentDay(ParseCommentDate(c.stored), c.language), c.day);
  }
}

TEST_F(Comments, EachSortKeyGivesItsOrderAndHeading) {
  editor.SetLanguage(49010);  // Shows the time first, and the day before the year.
  // The corners of a's rectangle are swapped, yet its top counts as 50, above c at 30 and b at 10,
  // which gives the page order acb.
  source_.AddPage({
      "/Subtype /Ink /Contents (a) /T (ann) /M (D:20240102010000) /Rect [0 50 9 0]",
      "/Subtype /Text /Contents (b) /T (Bob) /M (D:20231215230000) /Rect [0 0 9 10]",
      "/Subtype /Line /Contents (c) /T (Bo) /M (D:20240101120000) /Rect [0 0 9 30]",
  });
  const PdfDocument document = Open(source_);
  struct Case {
    SortKey key;
    std::u16string order, first_heading;
  };
  // By date b leads, being from 2023; sorting the texts as shown, with the time first, would put
  // it last. Authors go by character code, so the capitals of Bo and Bob come before ann.
  for (const Case& c :
       {Case{SortKey::kAuthor, u"cba", u"Author: Bo"},
        Case{SortKey::kDate, u"bca", u"Date: 15-12-2023"},
        Case{SortKey::kPagePosition, u"acb", u""}, Case{SortKey::kType, u"bca", u"Type: Text"}}) {
    PageComments page = CollectPageComments(document, 0, {});
    SortPageComments(page.top_level, c.key);
    EXPECT_EQ(Outline(page.top_level), c.order);
    EXPECT_EQ(GroupHeading(*page.top_level.front(), c.key), c.first_heading);
  }
}

}  // namespace
}  // namespace summary
