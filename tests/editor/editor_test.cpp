// What the plug-ins' tests take on trust: that the stand-in editor keeps the table's contracts and
// notices when a plug-in does not, and that the glue both plug-ins share shakes hands properly.
#include "testbed/editor/editor.h"

#include <gmock/gmock.h>

#include <regex>

#include "plugins/host/entry.h"
#include "plugins/host/language.h"
#include "plugins/host/owned.h"
#include "plugins/host/png_bitmap.h"
#include "plugins/host/strings.h"
#include "testbed/editor/pdf/export.h"

namespace host {

// The shared glue registers the plug-in from this constant. Members not named here stay empty,
// which is why the handshake test expects no second-load procedure.
const PluginDescription kThisPlugin{.name = "Probe", .init = [] { return 1; }};

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Without a cross-reference table, which qpdf rebuilds.
constexpr char kSource[] = R"(%PDF-1.7
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 100] >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /Annots [4 0 R 7 5 0 R] /Contents 6 0 R /Resources << /Font <<
  /Simple << /Subtype /Type1 /BaseFont /Other /FirstChar 65 /Widths [500 0 700]
             /Encoding << /Differences [67 /eacute] >> >>
  /Wide << /Subtype /Type0 /Encoding /Identity-H /ToUnicode 7 0 R
           /DescendantFonts [<< /DW 900 /W [5 [400] 6 7 450] >>] >> >> >> >>
endobj
4 0 obj << /Subtype /Text /Contents <FEFF0416000D000A4E2D> /T (Zo\353\204) >> endobj
5 0 obj << /Subtype /Text /IRT 4 0 R >> endobj
6 0 obj << /Filter /ASCIIHexDecode /Length 7 >> stream
712051>
endstream endobj
7 0 obj << /Length 89 >> stream
1 beginbfchar <0005> <0416> endbfchar 1 beginbfrange <0007> <0008> <4E2D> endbfrange     
endstream endobj
trailer << /Root 1 0 R /Size 8 >>
)";

class EditorTest : public testing::Test {
 protected:
  // The body runs after the members are constructed, so the editor already exists when the plug-in
  // shakes hands with it.
  EditorTest() { editor::Handshake(PlugInMain, PluginId{1}); }

  PdfDictionary SourcePage() { return PdfDocument_GetPageDict(source_, 0); }

  editor::Editor editor_;
  // Must stay below editor_, which its initialiser uses. It is a bare handle; the editor keeps the
  // document.
  PdfDocument source_ =
      editor::ToHandle(editor_.Open(std::make_unique<editor::Pdf>(kSource)).document.get());
};

TEST_F(EditorTest, ServesEveryOperationOfTheTable) {
  // The rows are read from the header's text, so a new operation is covered without a list to keep
  // up here.
  const std::string table = test::ReadBytes(test::SourceFolder() / "plugins/host/operations.h");
  const std::regex entry(R"(Operation<\s*(k\w+),\s*(?:Ours\()?(\d+))");
  int count = 0;
  for (std::sregex_iterator row(table.begin(), table.end(), entry), end; row != end; ++row) {
    // The leading blank keeps a constant from matching the tail of a longer name. Of the four
    // characters taken after the equals sign, stoi uses the digits and stops at the first other
    // character.
    const std::string definition = " " + row->str(1) + " = ";
    const int category = std::stoi(table.substr(table.find(definition) + definition.size(), 4));
    EXPECT_NE(LookupHostFunction(category, std::stoi(row->str(2))), nullptr) << row->str();
    ++count;
  }
  // Were the header's layout to change so that the pattern matched nothing, the loop would pass
  // without checking anything.
  EXPECT_GT(count, 200);
}

TEST_F(EditorTest, LooksUpEachCallAndNeverCallsAMissingOperation) {
  const size_t before = editor_.server.lookup_count();
  // Two calls must make two lookups, so the function found is not cached between calls.
  EXPECT_EQ(HostApp_IsRibbonMode() + HostApp_IsRibbonMode(), 2);
  EXPECT_EQ(editor_.server.lookup_count(), before + 2);
  // No operation has this number. The call must yield a zero of its result type instead of jumping
  // through a null pointer.
  EXPECT_EQ((Operation<kHostApp, 999, int()>{}()), 0);
}

TEST_F(EditorTest, HandshakeRegistersWhatThePluginDescribesAndRefusesOtherVersions) {
  const editor::Plugin plugin = editor::Handshake(PlugInMain, PluginId{2});
  EXPECT_EQ(plugin.name, "Probe");
  EXPECT_EQ(plugin.attribute, 0x2000000u);
  EXPECT_EQ(plugin.init, kThisPlugin.init);
  EXPECT_EQ(plugin.second_load, nullptr);

  // Neither record is filled in, so a handshake has to refuse the version before it calls through
  // either of them.
  HostHandshakeRecord untouchable_host;
  PluginRegistrationRecord untouchable_registration;
  EXPECT_EQ(SetupHostInterface(0x10001, &untouchable_host), 0);
  EXPECT_EQ(PluginHandshake(0x10001, &untouchable_registration), 0);
}

TEST_F(EditorTest, TextsFollowTheSelectedLanguage) {
  editor_.string_table[7] = u"Stop";
  LoadLanguageModule(nullptr);
  // Changing the editor's language alone has no effect on loaded texts: the next line still gets
  // the plain "Stop". Only SelectCurrentLanguage brings in the "de:" one.
  editor_.SetLanguage(49016, u"de:");
  EXPECT_EQ(LoadUiText(7), u"Stop");
  SelectCurrentLanguage();
  const WideString out;
  EXPECT_TRUE(LoadUiString(7, out.get()));
  // The failed load must also leave the output as it was, as the text from entry 7 is checked
  // after it.
  EXPECT_FALSE(LoadUiString(8, out.get()));
  EXPECT_EQ(out.Text(), u"de:Stop");
  ReleaseLanguageModule();
}

TEST_F(EditorTest, ComplainsOfLeaksAndOfObjectsGivenAwayTwice) {
  // The PDF source is no PNG, so decoding fails, and the empty complaints show that the failure
  // leaves no bitmap behind.
  EXPECT_EQ(DecodePngBitmap(std::as_bytes(std::span(kSource))), nullptr);
  EXPECT_THAT(editor_.Complaints(), IsEmpty());

  const PdfArray array = PdfArray_New();
  PdfDictionary_SetAt(SourcePage(), "A", array);
  // The first SetAt already gave the array to the dictionary, so this second one is the mistake to
  // be noticed.
  PdfDictionary_SetAt(SourcePage(), "B", array);
  HostBitmap_New();
  EXPECT_THAT(editor_.Complaints(), ElementsAre(HasSubstr("(67,18)"), "unreleased editor::Bitmap"));
}

TEST_F(EditorTest, OneObjectHasOneHandleAndPagesStayAsStored) {
  const Owned<PdfPage> page(PdfPage_New());
  PdfPage_Load(page.get(), source_, SourcePage(), 0);
  const Owned<PdfPageAnnots> list(PdfPageAnnots_New(page.get()));
  const PdfDictionary note = PdfAnnot_GetDict(PdfPageAnnots_GetAnnot(list.get(), 0));
  const PdfDictionary reply = PdfAnnot_GetDict(PdfPageAnnots_GetAnnot(list.get(), 2));

  // The middle element of /Annots is the number 7. It gives null but keeps its index, so the reply
  // is at 2, not 1.
  EXPECT_EQ(PdfPageAnnots_GetAnnot(list.get(), 1), nullptr);
  EXPECT_EQ(PdfDictionary_GetDict(reply, "IRT"), note);
  EXPECT_EQ(PdfObject_GetType(PdfDictionary_GetElement(reply, "IRT")), PdfType::kReference);
  // FEFF marks UTF-16: 0416 is Ж, 000D 000A the line break and 4E2D 中. The title has no mark and
  // is read in PDFDocEncoding, where octal 353 is ë and 204 the long dash.
  EXPECT_EQ(ReadText(PdfDictionary_GetText, note, "Contents"), u"Ж\r\n中");
  EXPECT_EQ(ReadText(PdfDictionary_GetText, note, "T"), u"Zoë—");
  // The box stands on the parent node. Looking at the page must not copy inherited entries down
  // into it.
  EXPECT_FALSE(PdfDictionary_HasKey(SourcePage(), "MediaBox"));
}

TEST_F(EditorTest, FontsKnowWhatTheyCanShow) {
  const PdfDictionary fonts =
      PdfDictionary_GetDict(PdfDictionary_GetDict(SourcePage(), "Resources"), "Font");
  const Owned<HostFont> simple(HostFont_Load(source_, PdfDictionary_GetDict(fonts, "Simple")));
  const Owned<HostFont> wide(HostFont_Load(source_, PdfDictionary_GetDict(fonts, "Wide")));
  const HostFont times = PdfDocument_AddStandardFont(source_, "Times-Bold", nullptr);
  // In the simple font codes start at 65 with widths 500, 0 and 700. B has width 0 and counts as
  // not shown; code 67 is renamed to é, so C has no code left. In the wide font the range from 7
  // maps 8 to 4E2E, 丮, whose width is not listed and falls back to the default of 900.
  const struct {
    HostFont font;
    char16_t character;
    int code, width;
  } cases[] = {
      {simple.get(), u'A', 65, 500}, {simple.get(), u'B', kNoCode, 0},
      {simple.get(), u'é', 67, 700}, {simple.get(), u'C', kNoCode, 0},
      {wide.get(), u'Ж', 5, 400},    {wide.get(), u'中', 7, 450},
      {wide.get(), u'丮', 8, 900},   {wide.get(), u'A', kNoCode, 0},
      {times, u'W', 'W', 1000},      {times, u' ', ' ', 250},
      {times, u'’', 0x92, 333},      {times, u'Ж', kNoCode, 0},
  };
  for (const auto& [font, character, code, width] : cases) {
    EXPECT_EQ(HostFont_CharCodeFromUnicode(font, character), code) << int{character};
    EXPECT_EQ(HostFont_GetCharWidth(font, code), width) << int{character};
  }
  EXPECT_EQ(HostFont_GetCharWidth(PdfDocument_AddStandardFont(source_, "Symbol", nullptr), 'a'),
            631);
}

TEST_F(EditorTest, SavedFileHoldsItsStreamsAndJustTheGlyphsUsed) {
  const LogFont request{.charset = 134, .face_name = u"SimSun"};
  const HostFont font = PdfDocument_AddWindowsFont(source_, &request, 0, 0);
  char code[4];
  HostFont_EncodeCode(font, HostFont_CharCodeFromUnicode(font, u'中'), code);
  // Hangs the font on the page by reference, so that it can be found again in the saved file.
  PdfDictionary_SetAtReference(SourcePage(), "Kept", source_,
                               PdfObject_GetObjNum(HostFont_GetDict(font)));
  const std::filesystem::path file = editor_.temp_folder / u"Ж.pdf";
  ASSERT_TRUE(PdfDocSettings_SaveAs(Owned<PdfDocSettings>(PdfDocSettings_New(source_)).get(),
                                    file.u16string().c_str(), 2));
  // A whole Chinese font would be far larger, so the size shows that only a subset went in.
  EXPECT_LT(std::filesystem::file_size(file), 50000u);

  editor::Pdf& saved = *editor_.Open(file).document;
  // The hex digits 71 20 51 of the content stream decode to "q Q".
  const editor::pdf::Dictionary& page = *saved.objects.Page(0);
  EXPECT_EQ(editor::pdf::Decode(*editor::pdf::As<editor::pdf::Stream>(page.Get("Contents"))),
            "q Q");
  const auto reread = saved.fonts.Load(*editor::pdf::As<editor::pdf::Dictionary>(page.Get("Kept")));
  EXPECT_EQ(reread->font.CodeFor(u'中'), u'中');
  // Only 中 was encoded before saving, so this character must have no code in the file.
  EXPECT_EQ(reread->font.CodeFor(u'文'), std::nullopt);
  EXPECT_THAT(editor_.Complaints(), IsEmpty());
}

}  // namespace
}  // namespace host
