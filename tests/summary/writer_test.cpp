// What the summary's pages say, and where.
#include <regex>

#include "plugins/summary/page_comments.h"
#include "tests/summary/workbench_test.h"

namespace summary {
namespace {

constexpr char kUndated[] = "Date: 0000-00-00 00:00:00";

class Writer : public WorkbenchTest {
 protected:
  // Opens the source and gives settings for it.
  SummarySettings Prepare(Layout layout) {
    document_ = Open(source_);
    return Settings(layout);
  }

  Outcome Build(SummarySettings settings) {
    BuiltSummary built = BuildSummaryDocument(document_, settings);
    summary_ = std::move(built.document);
    return built.outcome;
  }

  // The first group of each match in the page's content.
  std::vector<std::string> Matches(int page, const char* pattern) const {
    const std::string content = ContentOf(Page(page));
    const std::regex expression(pattern);
    return {std::sregex_token_iterator(content.begin(), content.end(), expression, 1), {}};
  }

  // Adds a page with a note and a chain of replies, each answering the one before.
  void AddChain(int length, const std::string& entries = "") {
    std::vector<std::string> chain{Note("0")};
    for (int link = 1; link < length; ++link) {
      chain.push_back(Note(std::to_string(link), entries + "/IRT " + source_.Upcoming(link - 1)));
    }
    source_.AddPage(chain);
  }

  PdfDocument document_ = nullptr;
};

TEST_F(Writer, EachLayoutHasItsPages) {
  source_.AddPage({Note("a")});
  source_.AddPage({});
  struct Case {
    Layout layout;
    float width;
    std::string pages;  // I for a page image, C for comments, B for both.
  };
  for (const Case& c :
       {Case{Layout::kLinesSeparate, 612, "ICIC"}, Case{Layout::kLinesSingle, 1224, "BB"},
        Case{Layout::kCommentsOnly, 612, "CC"}, Case{Layout::kNumbersSeparate, 612, "ICIC"},
        Case{Layout::kNumbersSingle, 1224, "BB"}}) {
    ASSERT_EQ(Build(Prepare(c.layout)), Outcome::kBuilt);
    std::string pages;
    for (int page = 0; page < PageCount(); ++page) {
      const bool image = !Matches(page, "(/P1 Do)").empty();
      const bool comments = !Matches(page, R"((\(a\)|No Comments))").empty();
      pages += image && comments ? 'B' : image ? 'I' : comments ? 'C' : '?';
      EXPECT_EQ(GetRect(Page(page), "CropBox"), (Rect{0, 0, c.width, 792}));
    }
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(GetNameOrDefault("", PdfDocument_GetRoot(summary_.get()), "PageLayout"),
              c.pages == "ICIC" ? "TwoColumnLeft" : "");
  }
}

TEST_F(Writer, EntriesSayWhatTheirHeadingDoesNot) {
  const std::string state = "/StateModel (Review) /T (Z) /IRT ";
  source_.AddPage({});
  source_.AddPage({Note("a", "/T (A) /Subj (S) /DA (1 0 0.2 rg)"), Note("b", "/T (A)"),
                   Note("reply", "/T (B) /IRT " + source_.Upcoming(0)),
                   Note("old", state + source_.Upcoming(0)),
                   Note("older", state + source_.Upcoming(0)),
                   Note("new", state + source_.Upcoming(4))});
  SummarySettings settings = Prepare(Layout::kNumbersSeparate);
  settings.sort_key = SortKey::kAuthor;
  settings.font_size = FontSize::kLarge;
  settings.document_title = u"plan.pdf";
  settings.include_pages_without_comments = false;
  Build(std::move(settings));

  const std::string date = kUndated;
  EXPECT_THAT(ShownOn(Page(1)),
              ElementsAre("Summary: plan.pdf", "Author: A",
                          "Number: 1  Page:2  Subject: S  " + date, "a", "Page:2  " + date, "new",
                          "Page:2  " + date, "reply", "Number: 2  Page:2  " + date, "b"));
  EXPECT_THAT(Matches(1, R"((\d+) Tf)"),
              ElementsAre("20", "14", "12", "8", "12", "8", "12", "8", "12", "8"));
  EXPECT_THAT(Matches(1, R"(rg (\S+) \S+ Td)"),
              ElementsAre("50", "50", "63", "63", "63", "63", "93", "93", "63", "63"));
  EXPECT_THAT(Matches(1, R"(BT (1 0 0.2) rg)"), testing::SizeIs(1));

  const PdfDictionary icons = GetNestedDict(Page(1), {"Resources", "XObject"});
  EXPECT_THAT(KeysOf(icons), ElementsAre("KWIO0", "KWIO1"));
  EXPECT_EQ(PdfDictionary_GetStream(icons, "KWIO0"), PdfDictionary_GetStream(icons, "KWIO1"));
}

TEST_F(Writer, ACommentKeepsItsColourUnlessThatIsThePapers) {
  source_.AddPage(
      {Note("a", "/DA (1 g)"), Note("a", "/DA (1 .95 .9 rg)"), Note("a", "/DA (1 1 0 rg)")});
  Build(Prepare(Layout::kCommentsOnly));
  EXPECT_THAT(Matches(0, R"(BT (\S+ \S+ \S+) rg \S+ \S+ Td\s/Helvetica)"),
              ElementsAre("0 0 0", "0 0 0", "1 1 0"));
}

TEST_F(Writer, AnIconKeepsItsColoursAndOpacity) {
  source_.AddPage({Note("a")});
  SummarySettings settings = Prepare(Layout::kCommentsOnly);
  HostBitmap_SetPixel(settings.type_icons[0].bitmap.get(), 0, 0, 0x41524742);  // "ARGB"
  Build(std::move(settings));
  const PdfStream image =
      PdfDictionary_GetStream(GetNestedDict(Page(0), {"Resources", "XObject"}), "KWIO0");
  const PdfStream mask = PdfDictionary_GetStream(PdfStream_GetDict(image), "SMask");
  EXPECT_THAT(ReadDecoded(image).value(), testing::StartsWith("RGB"));
  EXPECT_THAT(ReadDecoded(mask).value(), testing::StartsWith("A"));
}

TEST_F(Writer, ALineRunsAcrossFacingPagesFromTheAnchorOfItsType) {
  const std::string rect = " /Rect [110 220 130 260]";
  source_.AddPage({"/Subtype /Text" + rect, "/Subtype /Square" + rect,
                   "/Subtype /Polygon /Vertices [101 202 3 4]" + rect,
                   "/Subtype /PolyLine /Vertices [101]" + rect,
                   "/Subtype /Ink /InkList [[103 204] [5 6]]" + rect,
                   "/Subtype /FreeText /IT /FreeTextCallout /CL [105 206 1 1 2 2]" + rect,
                   "/Subtype /FreeText /IT /FreeTextCallout /CL [105 206 1 1]" + rect},
                  "/MediaBox [100 200 406 596]");
  SummarySettings settings = Prepare(Layout::kLinesSeparate);
  settings.line_color = 0xFF0000;
  settings.line_opacity = 50;
  Build(std::move(settings));

  EXPECT_THAT(Matches(0, R"(/R0 gs 1 w 0 0 1 RG (\S+ \S+) m 661 )"),
              ElementsAre("60 120", "40 80", "2 4", "60 120", "6 8", "10 12", "60 120"));
  EXPECT_EQ(Matches(1, R"(/R0 gs 1 w 0 0 1 RG (\S+ \S+) m 49 )").at(0), "-552 120");
  EXPECT_EQ(Matches(1, R"(m 49 (\S+) l)"), Matches(1, R"(12 0 0 12 49 (\S+) cm)"));
  EXPECT_EQ(PdfDictionary_GetNumber(GetNestedDict(Page(1), {"Resources", "ExtGState", "R0"}), "CA"),
            0.5);
}

TEST_F(Writer, ABadgeStaysOnTheImageAndInOnePiece) {
  std::vector<std::string> notes(9, Note("", "/Rect [0 0 607 700]"));
  notes.push_back(Note("", "/Rect [0 0 193 100]"));
  source_.AddPage(notes);
  Build(Prepare(Layout::kNumbersSingle));
  EXPECT_EQ(ShownOn(Page(0)).back(), "10");
  const std::vector<std::string> lefts = Matches(0, R"(0.9804 0.9804 0.8627 rg (\S+))");
  EXPECT_EQ(lefts.at(0), "601");
  EXPECT_EQ(lefts.at(9), "193");
}

TEST_F(Writer, OnlyACommentWithAPlaceOnThePageIsJoinedToItsEntry) {
  const std::string elsewhere = source_.Upcoming();
  source_.AddPage({Note("far", "/Rect [10 10 20 20]")});
  source_.AddPage({Note("here", "/Rect [100 100 120 120]"), Note("reply", "/IRT " + elsewhere),
                   Note("nowhere")});
  struct Case {
    Layout layout;
    const char* pattern;
    size_t count;
  };
  for (const Case& c :
       {Case{Layout::kLinesSeparate, "(/R0 gs)", 2}, Case{Layout::kLinesSingle, "(/R0 gs)", 1},
        Case{Layout::kNumbersSeparate, "(0.9804 0.9804 0.8627 rg)", 1},
        Case{Layout::kNumbersSingle, "(0.9804 0.9804 0.8627 rg)", 1}}) {
    SummarySettings settings = Prepare(c.layout);
    settings.pages = {1, 1};
    ASSERT_EQ(Build(std::move(settings)), Outcome::kBuilt);
    size_t count = 0;
    for (int page = 0; page < PageCount(); ++page) count += Matches(page, c.pattern).size();
    EXPECT_EQ(count, c.count) << static_cast<int>(c.layout);
  }
}

TEST_F(Writer, TheIndentComesBackFromTheRightEdge) {
  CNW_PageComments cursor(summary_.get());
  cursor.SetCommentArea({50, 50, 125, 700});
  for (int depth = 0; depth < 4; ++depth) cursor.IndentReplies();
  EXPECT_EQ(cursor.GetWidthLeft(), 10);
  for (const float x : {115, 110, 80, 50}) {
    cursor.UnindentReplies();
    EXPECT_EQ(cursor.GetCursor().x, x);
  }
}

TEST_F(Writer, TextFlowsOverPagesWithoutLossOverflowOrAnEmptyPage) {
  std::string long_text;
  for (int word = 0; word < 900; ++word) {
    long_text += "w" + std::to_string(word) + (word % 50 ? " " : "\\r\\n");
  }
  source_.AddPage({Note(long_text), Note("last")});
  const std::string expected = std::regex_replace(long_text, std::regex(R"(\\.)"), "") + "last";
  // Page breaks fall on every part of an entry; on the lowest paper not even one line fits.
  for (float height = 104; height < 230; height += 3) {
    SummarySettings settings = Prepare(Layout::kCommentsOnly);
    settings.page_height = height;
    Build(std::move(settings));
    std::string written;
    for (int page = 0; page < PageCount(); ++page) {
      EXPECT_THAT(ContentOf(Page(page)), Not(IsEmpty()));
      for (const std::string& line : ShownOn(Page(page))) {
        if (line.starts_with('w') || line == "last") written += line;
      }
      if (height < 120) continue;
      for (const std::string& y : Matches(page, R"(rg \S+ (\S+) Td)")) EXPECT_GT(std::stof(y), 50);
    }
    ASSERT_EQ(written, expected) << height;
  }
}

TEST_F(Writer, AChainOfAnyLengthIsWritten) {
  AddChain(50000, "/StateModel (Review) ");
  AddChain(300);
  ASSERT_EQ(Build(Prepare(Layout::kCommentsOnly)), Outcome::kBuilt);
  EXPECT_EQ(ShownOn(Page(0)).back(), "49999");
  EXPECT_THAT(ShownOn(Page(PageCount() - 1)).back(), testing::EndsWith("9"));
}

TEST_F(Writer, ProgressFollowsThePagesOfTheRange) {
  for (int page = 0; page < 9; ++page) source_.AddPage({Note("a")});
  SummarySettings settings = Prepare(Layout::kCommentsOnly);
  settings.pages = {3, 7};
  Build(std::move(settings));
  EXPECT_THAT(editor.progress_dialogs.back().positions, ElementsAre(3, 0, 3, 7, 11, 15));
  EXPECT_EQ(PageCount(), 5);
  EXPECT_EQ(ShownOn(Page(4)).front(), "Page:8");
}

// Mostly for the sanitizers and the editor's account of handles.
TEST_F(Writer, RealAndMalformedDocumentsBuildInEveryLayout) {
  const std::string appearance = source_.AddStream(
      "/BBox [0 0 1 1] /Matrix [0 0 0 0 0 0] /Resources 7 /Filter /FlateDecode", "?");
  source_.AddPage(
      {"/Subtype /Caret /Rect [1 2] /C 3 /T 4 /M [] /DA (/ Tf rg) /AP << /N " + appearance + " >>",
       "/Subtype /Ink /InkList [5] /IRT 6 /AP << /N << /A << >> >> >> /Contents (\\000\\001)",
       "/Subtype /Stamp /Rect [0 0 " + std::string(50, '9') + ".0 1] /AP 8 /IRT 1 0 R"},
      "/MediaBox [9 9 0 0] /Rotate 45 /Contents [1 null] /Resources << /XObject 9 >>");
  std::vector<std::string> files{
      source_.Bytes(),
      test::ReadBytes(test::BinFolder() / "../generated/summary_sample/sample.pdf")};
  std::error_code absent;
  for (const auto& file :
       std::filesystem::directory_iterator(test::CorpusFolder() / "pdf", absent)) {
    if (file.path().extension() == ".pdf") files.push_back(test::ReadBytes(file));
  }
  for (const std::string& file : files) {
    document_ = Open(file);
    for (int layout = 0; layout < kLayoutCount; ++layout) {
      EXPECT_EQ(Build(Settings(static_cast<Layout>(layout))), Outcome::kBuilt);
    }
  }
}

}  // namespace
}  // namespace summary
