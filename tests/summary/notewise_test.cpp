// The real library in the stand-in editor: its command, its dialog and its print entry.
#include <windows.h>

#include <colordlg.h>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "plugins/summary/pdf_access.h"
#include "testbed/editor/win32/windows_editor.h"
#include "testbed/summary/dialog_user.h"
#include "tests/summary/workbench.h"
#include "tests/support/win32/screenshot.h"

namespace summary {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ui::WindowRef;
using Profile = std::map<std::u16string, std::u16string>;

// The name by which the item is found; the title on show is a different text.
constexpr char kMenuItem[] = "Create Comments Summary";

// Loading is left to the tests, because some must first set the interface mode, the saved profile
// or the temporary folder that the library is to meet.
class Notewise : public testing::Test {
 protected:
  Notewise() { Bind(editor::Server::TableManager(), {}); }

  void TearDown() override {
    // Unloading comes first, so that complaints about it are seen too. Some tests have already
    // unloaded the library, so this must also work with nothing loaded.
    editor_.UnloadPlugins();
    EXPECT_THAT(editor_.Complaints(), IsEmpty());
  }

  editor::PluginLibrary& Load() { return editor_.LoadPlugin(test::BinFolder() / "Notewise.dll"); }

  // Five pages: the first has no comment, the others a note each, the last an underline too.
  editor::DocumentWindow& OpenPlan() {
    SourceText source;
    source.AddPage({});
    for (const char* text : {"two", "three", "four"}) source.AddPage({Note(text)});
    source.AddPage({Note("five"), "/Subtype /Underline /Rect [72 72 144 84] /Contents (marked)"});
    return Open(source);
  }

  editor::DocumentWindow& Open(const SourceText& source) {
    // Tests keep this reference while further windows open, so the editor must not move its
    // windows in memory.
    editor::DocumentWindow& window = editor_.Open(std::make_unique<editor::Pdf>(source.Bytes()));
    // Both kinds of slash and a second dot test how the file name is cut out for titles and
    // headings: it must come out as plan.final.pdf.
    window.path = u"C:\\drafts/plan.final.pdf";
    return window;
  }

  editor::RibbonElement& Element() {
    // Valid only after Load, with the ribbon on and the interface not suppressed; otherwise there
    // is no element to refer to.
    return *editor_.ribbon.FindElement(testbed::kSummarizeElement);
  }

  // Runs the dialog, ends it with `button`, and gives the messages that followed.
  std::vector<std::wstring> Use(int button, const std::function<void(WindowRef)>& work = {}) {
    return testbed::UseSettingsDialog(Element(), [&](WindowRef dialog) {
      // The work is done while the dialog is open, and the button is pressed last.
      if (work) work(dialog);
      test::Click(dialog, button);
    });
  }

  // The window opened last: the summary if there was one, otherwise still the source.
  PdfDocument Newest() { return editor::ToHandle(editor_.windows.back().document.get()); }

  static std::vector<std::string> TextOf(PdfDocument document, std::string_view prefix = "") {
    std::vector<std::string> lines;
    for (int page = 0; page < PdfDocument_GetPageCount(document); ++page) {
      for (const std::string& line : ShownOn(PdfDocument_GetPageDict(document, page))) {
        if (line.starts_with(prefix)) lines.push_back(line);
      }
    }
    return lines;
  }

  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(editor_.temp_folder)) {
      names.push_back(file.path().filename().string());
    }
    // A directory is listed in no fixed order.
    std::ranges::sort(names);
    return names;
  }

  // The result of the print entry, and the path that it gave.
  std::pair<int, std::filesystem::path> Print(const editor::DocumentWindow& window) {
    // The filler shows how much the entry writes: after a path of `length` characters the next one
    // must still be #, so no terminator is added. If the entry fails and leaves length at 0, the
    // first character must be untouched.
    std::u16string path(1000, u'#');
    int length = 0;
    const int result = editor_.Exported<int(PdfDocument, char16_t*, int*)>("extension HFT", 0)(
        editor::ToHandle(window.document.get()), path.data(), &length);
    EXPECT_EQ(path[length], u'#');
    return {result, path.substr(0, length)};
  }

  // Enters the text into an edit field, or into that of a combo box, key by key.
  static void Type(WindowRef control, std::wstring_view text) {
    // A combo box keeps its text in an Edit child; a plain edit field has none and is used itself.
    const HWND inner = FindWindowExW(control.handle(), nullptr, L"Edit", nullptr);
    const WindowRef field = inner ? WindowRef(inner) : control;
    // Selecting everything lets the first key replace the old text. The dialog then sees the
    // states in between as well: 250 arrives as 2, 25 and 250.
    field.Send(EM_SETSEL, 0, -1);
    for (const wchar_t character : text) field.Send(WM_CHAR, character);
  }

  static std::vector<int> CheckedButtons(WindowRef dialog) {
    std::vector<int> checked;
    // 8000 to 8004 are the layouts, 8006 is the box for pages without comments, and 22655 to 22657
    // choose the pages. Results come in this order.
    for (const int id : {8000, 8001, 8002, 8003, 8004, 8006, 22655, 22656, 22657}) {
      if (dialog.Item<ui::Button>(id).IsChecked()) checked.push_back(id);
    }
    return checked;
  }

  static std::vector<std::wstring> Texts(WindowRef dialog) {
    std::vector<std::wstring> texts;
    for (const int id : {IDC_COMMENT_TYPE, IDC_PAPER, IDC_FONT_SIZE, IDC_SORT_KEY, IDC_OPACITY}) {
      texts.push_back(dialog.Item(id).Text());
    }
    return texts;
  }

  editor::WindowsEditor editor_;
};

TEST_F(Notewise, TheRibbonCommandFollowsTheDocumentAndTheLanguage) {
  const editor::PluginLibrary& library = Load();
  EXPECT_EQ(library.plugin.name, "VelmoInnerPluginNotewise");
  const editor::RibbonPanel* panel =
      editor_.ribbon.Find("Ribbon_Category_Review")->Find("Comment_Panel_Data");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, u"Comments Data");
  EXPECT_EQ(Element().large_image.width(), 32);
  EXPECT_EQ(Element().image.width(), 16);
  EXPECT_FALSE(Element().IsChecked());

  EXPECT_FALSE(Element().IsEnabled());
  editor::DocumentWindow& window = OpenPlan();
  EXPECT_TRUE(Element().IsEnabled());
  // Bit 0x10 alone decides: with all others set but not this one the command is off, and with just
  // this one it is on.
  window.permissions = {.bits = ~0x10u};
  EXPECT_FALSE(Element().IsEnabled());
  window.permissions = {.bits = 0x10};
  EXPECT_TRUE(Element().IsEnabled());

  editor_.SetLanguage(49016, u"de:");
  EXPECT_EQ(Element().title, u"de:Summarize Comments");
  EXPECT_EQ(Element().label, u"de:Summarize Comments");
  EXPECT_EQ(Element().tooltip, u"de:Create a new PDF file with comments summary.");
  Use(IDCANCEL, [](WindowRef dialog) {
    EXPECT_EQ(dialog.Text(), L"de:Create Comment Summary");
    EXPECT_EQ(dialog.Item<ui::ComboBox>(IDC_FONT_SIZE).ItemText(0), L"de:Small");
  });
}

TEST_F(Notewise, TheMenuCommandIsAddedRelabelledAndRemoved) {
  // Must be set before Load, as the library picks ribbon or menu when it starts.
  editor_.ribbon_mode = false;
  EXPECT_TRUE(Load().started);
  const editor::Menu& menu = *editor_.menu_bar.Find({"Comments", "Comments Data"});
  const editor::MenuItem* item = menu.Find(kMenuItem);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->title, u"&Summarize Comments");
  EXPECT_FALSE(item->IsEnabled());
  OpenPlan();
  testbed::UseSettingsDialog(*item, [](WindowRef dialog) { test::Click(dialog, IDOK); });
  EXPECT_EQ(editor_.windows.size(), 2u);
  editor_.SetLanguage(49016, u"de:");
  // The pointer from before the change of language is used again, so the item must be relabelled
  // in place, not replaced.
  EXPECT_EQ(item->title, u"de:&Summarize Comments");
  editor_.UnloadPlugins();
  EXPECT_EQ(menu.Find(kMenuItem), nullptr);
}

TEST_F(Notewise, InitFailsOnlyForLackOfAMenuBar) {
  // Without an interface the library still starts, and a change of language and the unloading must
  // cope with commands that were not added.
  editor_.ui_suppressed = true;
  EXPECT_TRUE(Load().started);
  EXPECT_EQ(editor_.ribbon.FindElement(testbed::kSummarizeElement), nullptr);
  editor_.SetLanguage(49016);
  editor_.UnloadPlugins();

  editor_.ui_suppressed = editor_.ribbon_mode = false;
  editor_.mishaps.no_menu_bar = true;
  EXPECT_FALSE(Load().started);
}

TEST_F(Notewise, TheDialogStartsWithDefaultsAndItsControlsWorkTogether) {
  Load();
  OpenPlan();
  Use(IDCANCEL, [](WindowRef dialog) {
    test::KeepScreenshot(dialog, L"notewise-defaults");
    EXPECT_THAT(CheckedButtons(dialog), ElementsAre(8003, 8006, 22655));
    EXPECT_THAT(Texts(dialog), ElementsAre(L"All", L"Letter", L"Medium", L"Page", L"100"));
    const std::vector<std::wstring> papers = test::Entries(dialog.Item<ui::ComboBox>(IDC_PAPER));
    EXPECT_THAT(papers, testing::AllOf(testing::SizeIs(44), testing::Not(Contains(L""))));
    EXPECT_FALSE(dialog.Item(IDC_FROM).IsEnabled());

    // The dialog starts on layout 3, so each step here is a real change and must bring a new
    // picture. The line colour is on show for layouts 0 and 1 alone; ending on 1 keeps it for the
    // second screenshot.
    for (const int layout : {4, 0, 2, 1}) {
      const LRESULT picture = dialog.Item(IDC_PREVIEW).Send(STM_GETIMAGE, IMAGE_BITMAP);
      test::Click(dialog, IDC_LINES_SEPARATE + layout);
      EXPECT_THAT(dialog.Item(IDC_PREVIEW).Send(STM_GETIMAGE, IMAGE_BITMAP),
                  testing::Not(testing::AnyOf(0, picture)));
      EXPECT_EQ(dialog.Item(IDC_LINE_COLOR).IsVisible(), layout < 2);
    }

    test::Click(dialog, IDC_FROM_TO_PAGES);
    // The plan has five pages, so 9 becomes 5 and 0 becomes 1. The fields are held to the range
    // separately: a start behind the end is left as it is.
    Type(dialog.Item(IDC_FROM), L"9");
    Type(dialog.Item(IDC_TO), L"0");
    EXPECT_EQ(dialog.Item(IDC_FROM).Text(), L"5");
    EXPECT_EQ(dialog.Item(IDC_TO).Text(), L"1");

    const auto slider = dialog.Item<ui::TrackBar>(IDC_OPACITY_SLIDER);
    Type(dialog.Item(IDC_OPACITY), L"250");
    EXPECT_EQ(dialog.Item(IDC_OPACITY).Text(), L"100");
    // Field and slider follow each other: typing 60 moves the slider, and one key on the slider
    // brings 59 back to the field.
    Type(dialog.Item(IDC_OPACITY), L"60");
    EXPECT_EQ(slider.Position(), 60);
    test::PressKey(slider, VK_LEFT);
    EXPECT_EQ(test::WaitForText(dialog.Item(IDC_OPACITY), L"59"), L"59");
    test::KeepScreenshot(dialog, L"notewise-lines");
  });
  EXPECT_THAT(editor_.profile, IsEmpty());
  EXPECT_THAT(TempFiles(), IsEmpty());
}

TEST_F(Notewise, OkBuildsWhatWasChosenAndRemembersIt) {
  Load();
  editor::DocumentWindow& plan = OpenPlan();
  Use(IDOK, [](WindowRef dialog) {
    test::Click(dialog, IDC_LINES_SINGLE);
    // Entries count from 0. These are Underline, A4, Large and Type, as the second dialog below
    // confirms, and the same indexes go into the profile.
    test::Choose(dialog.Item<ui::ComboBox>(IDC_COMMENT_TYPE), 9);
    test::Choose(dialog.Item<ui::ComboBox>(IDC_PAPER), 4);
    test::Choose(dialog.Item<ui::ComboBox>(IDC_FONT_SIZE), 2);
    test::Choose(dialog.Item<ui::ComboBox>(IDC_SORT_KEY), 3);
    test::Click(dialog, IDC_EMPTY_PAGES);
    Type(dialog.Item(IDC_OPACITY), L"40");

    // Return opens the colour dialog; it does not press OK.
    const WindowRef button = dialog.Item(IDC_LINE_COLOR);
    // TRUE says that the first argument is the window to focus. Going through the dialog also
    // makes the button its default one, which a bare change of focus would not.
    dialog.Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button.handle()), TRUE);
    test::PressKey(button, VK_RETURN);
    const WindowRef colors = test::WaitForWindow({.control = COLOR_RED});
    Type(colors.Item(COLOR_RED), L"200");
    test::Click(colors, IDOK);
    // Use presses OK next, which must wait until the colour dialog has gone.
    ASSERT_TRUE(test::WaitUntilClosed(colors));
    EXPECT_TRUE(
        test::WaitUntil([&] { return test::Screenshot(button).CountPixels(RGB(200, 0, 0)) > 0; }));
  });

  EXPECT_EQ(editor_.windows.back().display_name, "Summary of Comments on plan.final.pdf");
  EXPECT_EQ(editor_.progress_dialogs.back().title, u"Summarize Comments");
  // Of page 5 just the underline is left. It has neither author nor date, hence the gap and the
  // zeros.
  EXPECT_THAT(TextOf(Newest()),
              ElementsAre("Summary of comments: plan.final.pdf", "Type: Underline",
                          "Page:5  Author:   Date: 0000-00-00 00:00:00", "marked"));
  const PdfDictionary page = PdfDocument_GetPageDict(Newest(), 0);
  // Two A4 pages side by side: 2 * 595 wide and 842 high.
  EXPECT_EQ(GetRect(page, "MediaBox"), (Rect{0, 0, 2 * 595, 842}));
  // Red 200 of 255 is 0.7843. The profile stores the colour as one number with red in the lowest
  // byte, so there it is plain 200.
  EXPECT_THAT(ContentOf(page), HasSubstr("1 w 0.7843 0 0 RG"));
  EXPECT_EQ(editor_.profile[u"Notewise"], (Profile{{u"Layout", u"1"},
                                                   {u"CommentType", u"9"},
                                                   {u"PageSize", u"4"},
                                                   {u"FontSize", u"2"},
                                                   {u"SortBy", u"3"},
                                                   {u"IncludePages", u"0"},
                                                   {u"PagesNoComments", u"0"},
                                                   {u"LineColor", u"200"},
                                                   {u"LineOpacity", u"40"}}));

  // The dialog works on the active document, which is now the summary.
  editor_.Activate(plan);
  Use(IDOK, [](WindowRef dialog) {
    EXPECT_THAT(CheckedButtons(dialog), ElementsAre(8001, 22655));
    EXPECT_THAT(Texts(dialog), ElementsAre(L"Underline", L"A4", L"Large", L"Type", L"40"));
  });
  // The dialog shows the colour without any text, so what the second OK saved is checked instead.
  EXPECT_EQ(editor_.profile[u"Notewise"][u"LineColor"], u"200");
}

TEST_F(Notewise, SavedValuesOutOfRangeAreReplaced) {
  editor_.profile[u"Notewise"] = {
      {u"Layout", u"9"}, {u"CommentType", u"16"}, {u"PageSize", u"44"},    {u"FontSize", u"-1"},
      {u"SortBy", u"4"}, {u"IncludePages", u"7"}, {u"LineOpacity", u"150"}};
  Load();
  OpenPlan();
  Use(IDOK, [](WindowRef dialog) {
    // Neither a layout nor a choice of pages is checked. The lists do not go back to what a first
    // start shows: they give A0, Small and Author where that has Letter, Medium and Page. The
    // opacity is cut to 100.
    EXPECT_THAT(CheckedButtons(dialog), IsEmpty());
    EXPECT_THAT(Texts(dialog), ElementsAre(L"All", L"A0", L"Small", L"Author", L"100"));
  });
  // Numbers start again on every source page, so the four pages with comments give four firsts.
  // That all four are there shows that the unknown choice of pages took in the whole document.
  EXPECT_THAT(TextOf(Newest(), "Number: 1"), testing::SizeIs(4));
  EXPECT_EQ(editor_.profile[u"Notewise"][u"Layout"], u"3");
}

TEST_F(Notewise, ThePagesAreThoseOnScreenOrThoseTyped) {
  Load();
  editor::DocumentWindow& plan = OpenPlan();
  // Counted from 0, so the two pages on screen are the third and the fourth.
  plan.view.current_page = 2;
  plan.view.pages_on_screen = 2;
  Use(IDOK, [](WindowRef dialog) { test::Click(dialog, IDC_VISIBLE_PAGES); });
  EXPECT_THAT(TextOf(Newest(), "Page:"), ElementsAre("Page:3", "Page:4"));

  editor_.Activate(plan);
  Use(IDOK, [](WindowRef dialog) {
    test::Click(dialog, IDC_FROM_TO_PAGES);
    Type(dialog.Item(IDC_FROM), L"4");
    // Entry 1 is page 2. The range from 4 to 2 is backwards and still gives pages 2 to 4 in rising
    // order.
    test::Choose(dialog.Item<ui::ComboBox>(IDC_TO), 1);
  });
  EXPECT_THAT(TextOf(Newest(), "Page:"), ElementsAre("Page:2", "Page:3", "Page:4"));
}

TEST_F(Notewise, WithoutASummaryNothingIsOpenedOrRemembered) {
  Load();
  OpenPlan();
  EXPECT_THAT(
      Use(IDOK,
          [](WindowRef dialog) { test::Choose(dialog.Item<ui::ComboBox>(IDC_COMMENT_TYPE), 2); }),
      ElementsAre(L"There are no comments as you select in this page range."));

  // The failed run saved nothing, so this dialog starts from the defaults again and does find
  // comments. A cancelled run ends without a message.
  editor_.mishaps = {.cancel_at_pump = 2};
  EXPECT_THAT(Use(IDOK), IsEmpty());
  EXPECT_EQ(editor_.progress_dialogs.back().pumps, 2);
  EXPECT_EQ(editor_.progress_dialogs.back().finished_with, 0);

  // Assigning a whole new value also clears the cancellation; otherwise the run would stop before
  // it came to save.
  editor_.mishaps = {.save_fails = true};
  EXPECT_THAT(Use(IDOK), ElementsAre(HasSubstr(L"could not be written to")));

  EXPECT_EQ(editor_.windows.size(), 1u);
  EXPECT_THAT(editor_.profile, IsEmpty());
  EXPECT_THAT(TempFiles(), IsEmpty());
}

TEST_F(Notewise, ThePrintEntryTellsItsThreeResults) {
  Load();
  SourceText blank;
  blank.AddPage({});
  EXPECT_EQ(Print(Open(blank)).first, 0);

  const editor::DocumentWindow& plan = OpenPlan();
  // Cancelling, failing to save and failing to build share the result 2; 0 is kept for a document
  // without comments.
  for (const editor::Mishaps& mishap :
       {editor::Mishaps{.cancel_at_pump = 1}, editor::Mishaps{.save_fails = true},
        editor::Mishaps{.new_document_lacks_catalog = true}}) {
    editor_.mishaps = mishap;
    EXPECT_EQ(Print(plan).first, 2);
  }
  EXPECT_THAT(TempFiles(), IsEmpty());

  editor_.mishaps = {};
  const auto [result, path] = Print(plan);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(path, editor_.temp_folder / "NotewisePrint.pdf");
  editor_.Open(path);
  EXPECT_EQ(PdfDocument_GetPageCount(Newest()), 1 + 4 * 2);
  EXPECT_THAT(TextOf(Newest(), "No Comments"), IsEmpty());
}

TEST_F(Notewise, APrintedSummaryShowsTheCommentsThatOnlyPaperShows) {
  Load();
  SourceText source;
  // Flag 36 is print (4) plus no view (32): the annotation shows on paper but not on screen.
  source.AddPage(
      {Note("printed", "/F 36 /AP << /N " + source.AddStream("/BBox [0 0 10 10]", "0 g") + " >>")});
  const editor::DocumentWindow& window = Open(source);
  const auto appearances = [](PdfDocument summary) {
    size_t count = 0;
    for (int page = 0; page < PdfDocument_GetPageCount(summary); ++page) {
      // A source page is drawn as the form P1, and an annotation's appearance on it is an XObject
      // in that form's own resources.
      const PdfStream image = PdfDictionary_GetStream(
          GetNestedDict(PdfDocument_GetPageDict(summary, page), {"Resources", "XObject"}), "P1");
      count += EntriesOf(GetNestedDict(PdfStream_GetDict(image), {"Resources", "XObject"})).size();
    }
    return count;
  };

  EXPECT_THAT(Use(IDOK), IsEmpty());
  EXPECT_EQ(appearances(Newest()), 0u);
  const auto [result, path] = Print(window);
  ASSERT_EQ(result, 1);
  editor_.Open(path);
  EXPECT_EQ(appearances(Newest()), 1u);
}

TEST_F(Notewise, LockedSummariesAreSparedAndTheOthersGoAtUnload) {
  Load();
  const editor::DocumentWindow& plan = OpenPlan();
  // Open files cannot be replaced, so the second print moves on to NotewisePrint0.pdf and the
  // third to NotewisePrint1.pdf. Nobody holds that one, so the fourth print writes it again.
  const platform::UniqueFile first = platform::OpenForReading(Print(plan).second);
  const platform::UniqueFile second = platform::OpenForReading(Print(plan).second);
  EXPECT_EQ(Print(plan).second.filename(), "NotewisePrint1.pdf");
  EXPECT_EQ(Print(plan).second.filename(), "NotewisePrint1.pdf");
  // Its ending merely starts like .pdf, so the clearing up must pass it by.
  test::WriteBytes(editor_.temp_folder / "notes.pdfx", "");
  editor_.UnloadPlugins();
  EXPECT_THAT(TempFiles(), ElementsAre("NotewisePrint.pdf", "NotewisePrint0.pdf", "notes.pdfx"));
}

TEST_F(Notewise, WithoutItsFolderASummaryStopsAndNoOtherFolderIsTouched) {
  const test::ScratchFolder elsewhere;
  const std::filesystem::path before = std::filesystem::current_path();
  // With no temporary folder a path would shrink to a bare file name and land in the current
  // folder. That is why files with just those names are put there, to show whether one is
  // overwritten or deleted.
  std::filesystem::current_path(elsewhere.path());
  const std::string names[] = {"NotewisePrint.pdf", "Summary of Comments on plan.final.pdf"};
  for (const std::string& name : names) test::WriteBytes(name, "precious");
  editor_.temp_folder.clear();
  Load();
  const editor::DocumentWindow& plan = OpenPlan();

  EXPECT_THAT(Use(IDOK), ElementsAre(L"The summary could not be written to Summary of Comments on "
                                     L"plan.final.pdf."));
  EXPECT_EQ(Print(plan).first, 2);
  // Unloading deletes old summaries, so it must happen while the scratch folder is still current.
  // Going back comes before the checks and before the scratch folder is removed, as Windows does
  // not delete a current folder.
  editor_.UnloadPlugins();
  std::filesystem::current_path(before);

  EXPECT_EQ(editor_.windows.size(), 1u);
  EXPECT_THAT(editor_.profile, IsEmpty());
  std::vector<std::string> kept;
  for (const auto& file : std::filesystem::directory_iterator(elsewhere.path())) {
    kept.push_back(file.path().filename().string() + ": " + test::ReadBytes(file).substr(0, 8));
  }
  std::ranges::sort(kept);
  EXPECT_THAT(kept, ElementsAre("NotewisePrint.pdf: precious",
                                "Summary of Comments on plan.final.pdf: precious"));
}

}  // namespace
}  // namespace summary
