// Source pages as images and as clones. How the images look is left to witness_test.py.
#include "plugins/summary/page_clone.h"
#include "plugins/summary/page_content.h"
#include "plugins/summary/page_extract.h"
#include "tests/summary/workbench_test.h"

namespace summary {
namespace {

class PageCopy : public WorkbenchTest {
 protected:
  // Places the source pages with those indexes, each on a new page.
  void Place(PdfDocument source, std::initializer_list<int> indexes,
             Medium medium = Medium::kScreen) {
    constexpr Rect kLetter{0, 0, 612, 792};
    // One extractor serves all the indexes of a call, so what it shares between pages can be seen
    // within a single call.
    CNW_PageExtract extractor(source, summary_.get(), medium);
    extractor.SetTargetRect(kLetter);
    for (const int index : indexes) {
      EXPECT_TRUE(extractor.PlacePage(NewPageWithBoxes(summary_.get(), kLetter, kLetter), index));
    }
    // Indexes run from 0, so the page count itself is one too many and must be refused.
    EXPECT_FALSE(extractor.PlacePage(Page(0), PdfDocument_GetPageCount(source)));
  }

  static PdfStream FormIn(PdfDictionary owner, const char* name) {
    return PdfDictionary_GetStream(GetNestedDict(owner, {"Resources", "XObject"}), name);
  }
  PdfDictionary ImageOn(int page) const { return PdfStream_GetDict(FormIn(Page(page), "P1")); }

  std::string Appearance(std::string_view content) {
    return source_.AddStream("/BBox [0 0 10 10]", content);
  }
};

TEST_F(PageCopy, WhatPagesShareIsCopiedOnceButTheirAppearancesStayApart) {
  const std::string font = source_.Add("<< /Type /Font >>");
  // The source already uses the name KWXO0, so the annotation's appearance has to become KWXO1.
  const std::string forms = source_.Add("<< /KWXO0 " + Appearance("") + " >>");
  source_.page_tree_entries +=
      "/Resources << /Font << /F " + font + " >> /XObject " + forms + " >>";
  source_.AddPage({Note("", "/AP << /N " + Appearance("") + " >>")});
  source_.AddPage({});
  Place(Open(source_), {0, 1, 0});

  const auto resource = [&](int page, const char* category) {
    return GetNestedDict(ImageOn(page), {"Resources", category});
  };
  // Placing page 0 twice gives one and the same form. Pages 0 and 1 share the font but not the
  // XObject dictionary: KWXO1, added for the annotation of page 0, must not turn up on page 1.
  EXPECT_EQ(ImageOn(0), ImageOn(2));
  ASSERT_NE(PdfDictionary_GetDict(resource(0, "Font"), "F"), nullptr);
  EXPECT_EQ(PdfDictionary_GetDict(resource(0, "Font"), "F"),
            PdfDictionary_GetDict(resource(1, "Font"), "F"));
  EXPECT_THAT(KeysOf(resource(0, "XObject")), ElementsAre("KWXO0", "KWXO1"));
  EXPECT_THAT(KeysOf(resource(1, "XObject")), ElementsAre("KWXO0"));
}

TEST_F(PageCopy, OnlyAppearancesThatBelongOnThePageAreDrawn) {
  const auto normal = [&](std::string_view content) {
    return "/AP << /N " + Appearance(content) + " >>";
  };
  // State A is a number, not a stream, so without /AS the first usable state is B. /AS /C picks C,
  // and /AS /Off, which names no state here, draws nothing.
  const std::string states =
      "/AP << /N << /A 1 /B " + Appearance("first") + " /C " + Appearance("chosen") + " >> >>";
  const std::string parent = "/IRT " + source_.Add("<< >>");
  // Replies, pop-ups, hidden annotations and boxes without width are left out, while a group
  // member is drawn although it has /IRT. The caret's content is recoloured to its /C, from 0 0 1
  // to 1 0 0; the ink annotation keeps its own colour.
  source_.AddPage({
      Note("", normal("reply") + parent),
      Note("", normal("grouped") + parent + " /RT /Group"),
      "/Subtype /POPUP " + normal("pop-up"),
      Note("", normal("hidden") + " /F 6"),
      Note("", normal("not on screen") + " /F 36"),
      Note("", states + " /AS /C"),
      Note("", states),
      Note("", states + " /AS /Off"),
      Note("", "/AP << /N " + source_.AddStream("/BBox [0 0 0 10]", "flat") + " >>"),
      "/Subtype /Caret /C [1 0 0] " + normal("0 0 1 rg"),
      "/Subtype /Ink /C [1 0 0] " + normal("0 0 1 rg"),
  });
  const PdfDocument source = Open(source_);
  Place(source, {0}, Medium::kScreen);
  // This adds a second page, where the annotation with flags 36 (print, no view) appears as well.
  Place(source, {0}, Medium::kPaper);

  const auto drawn_on = [&](int page) {
    std::vector<std::string> drawn;
    for (const std::string& name : KeysOf(GetNestedDict(ImageOn(page), {"Resources", "XObject"}))) {
      drawn.push_back(*ReadDecoded(FormIn(ImageOn(page), name.c_str())));
    }
    return drawn;
  };
  EXPECT_THAT(drawn_on(0), ElementsAre("grouped", "chosen", "first", "1 0 0 rg", "0 0 1 rg"));
  EXPECT_THAT(drawn_on(1),
              ElementsAre("grouped", "not on screen", "chosen", "first", "1 0 0 rg", "0 0 1 rg"));
}

TEST_F(PageCopy, LoopsAndEndlessChainsOfReferencesAreCopiedWhole) {
  constexpr int kLength = 30000;
  const std::string first = source_.Upcoming();
  // Upcoming(1) is the object after the one being added, so each link points to the next. At 30000
  // links, a copy that called itself for every link could run out of stack.
  for (int link = 1; link < kLength; ++link) source_.Add("<< /Next " + source_.Upcoming(1) + " >>");
  // The last link closes the loop. Its references to the page tree and to an object that does not
  // exist must both be gone from the copy, which keeps just /Next.
  source_.Add("<< /Next " + first + " /parent 2 0 R /Gone 999999 0 R >>");
  // With no annotations the next object is the page itself, so the page tree has its own child as
  // parent. The search upwards for inherited entries must still end; the box is then Letter size.
  source_.page_tree_entries = "/Parent " + source_.Upcoming();
  source_.AddPage({}, "/Resources << /Next " + first + " >>");
  Place(Open(source_), {0});

  EXPECT_EQ(GetRect(ImageOn(0), "BBox"), (Rect{0, 0, 612, 792}));
  const PdfDictionary start = GetNestedDict(ImageOn(0), {"Resources", "Next"});
  PdfDictionary last = start;
  for (int link = 1; link < kLength; ++link) last = PdfDictionary_GetDict(last, "Next");
  EXPECT_THAT(KeysOf(last), ElementsAre("Next"));
  EXPECT_EQ(PdfDictionary_GetDict(last, "Next"), start);
}

TEST_F(PageCopy, AnUndecodedStreamKeepsItsStoredBytesWhateverItsLengthSays) {
  source_.AddPage({}, "/Resources << /XObject << /I " +
                          source_.AddStream("/Filter /DCTDecode /DecodeParms << /A 1 >>", "bytes") +
                          " >> >>");
  const PdfDocument source = Open(source_);
  // The length is falsified in the opened document. Relying on it would read far past the five
  // bytes that are there; the copy must state 5.
  PdfDictionary_SetAtInteger(PdfStream_GetDict(FormIn(PdfDocument_GetPageDict(source, 0), "I")),
                             "Length", 2'000'000'000);
  Place(source, {0});
  const PdfStream copy = FormIn(ImageOn(0), "I");
  EXPECT_EQ(ReadStored(copy), "bytes");
  EXPECT_EQ(PdfDictionary_GetInteger(PdfStream_GetDict(copy), "Length"), 5);
  EXPECT_THAT(KeysOf(PdfStream_GetDict(copy)), ElementsAre("DecodeParms", "Filter", "Length"));
}

TEST_F(PageCopy, TheEditorsOwnFormsGetTheResourcesThatTheyDrawWith) {
  const std::string text_form = source_.AddStream("/PieceInfo << >>", "");
  const std::string wrapper = source_.AddStream("/PieceInfo << >>", "");
  // Neither form has resources of its own. The copies are given the page's fonts and forms, so the
  // wrapper must find KWX1 in its own resources, and as the very same copy, not a second one.
  source_.AddPage({}, "/Resources << /Font << /F << >> >> /XObject << /KWX1 " + text_form +
                          " /KWX2 " + wrapper + " >> >>");
  Place(Open(source_), {0});
  const PdfStream copy = FormIn(ImageOn(0), "KWX1");
  EXPECT_THAT(KeysOf(GetNestedDict(PdfStream_GetDict(copy), {"Resources", "Font"})),
              ElementsAre("F"));
  EXPECT_EQ(FormIn(PdfStream_GetDict(FormIn(ImageOn(0), "KWX2")), "KWX1"), copy);
}

TEST_F(PageCopy, ACloneTakesAllButOtherPagesAndSignatures) {
  source_.page_tree_entries += " /Rotate 90 /CropBox [1 1 9 9]";
  const std::string other_page = source_.AddPage({});
  const std::string content = source_.AddStream("", "0 0 m");
  // The next object is the page's first annotation, so the form's field and the widget are one
  // object. The content stream had to be added before this for the number to be right.
  source_.catalog_entries = "/AcroForm << /Fields [" + source_.Upcoming(0) + "] >>";
  // Upcoming(2) is the page, which follows its two annotations. The widget's link to its page must
  // lead to the clone and its link to the other page to nothing. The signature is recognised
  // although its subtype is in small letters.
  source_.AddPage({"/Subtype /Widget /P " + source_.Upcoming(2) + " /Dest [" + other_page + "]",
                   "/Type /Annot /Subtype /widget /FT /Sig"},
                  "/CropBox [2 2 8 8] /Contents " + content);
  CNW_PageClone cloner(Open(source_), summary_.get());
  EXPECT_FALSE(cloner.ClonePageAtEnd(2));
  ASSERT_TRUE(cloner.ClonePageAtEnd(1));

  // Saving refuses a document that still refers into another.
  const PdfDocument saved = Open(editor::FromHandle<editor::Pdf>(summary_.get())->Save());
  ASSERT_EQ(PdfDocument_GetPageCount(saved), 1);
  const PdfDictionary page = PdfDocument_GetPageDict(saved, 0);
  EXPECT_EQ(ContentOf(page), "0 0 m");
  // The media box and the rotation come from the page tree and must be written to the clone, but
  // the page's own crop box wins over the inherited one.
  EXPECT_EQ(GetRect(page, "MediaBox"), (Rect{0, 0, 612, 792}));
  EXPECT_EQ(GetRect(page, "CropBox"), (Rect{2, 2, 8, 8}));
  EXPECT_EQ(PdfDictionary_GetInteger(page, "Rotate"), 90);

  const auto element = [](PdfDictionary owner, const char* key, int index) {
    return AsDictionary(
        PdfObject_GetDirect(PdfArray_GetAt(PdfDictionary_GetArray(owner, key), index)));
  };
  const PdfDictionary widget = element(page, "Annots", 0);
  EXPECT_EQ(PdfDictionary_GetDict(widget, "P"), page);
  EXPECT_EQ(element(widget, "Dest", 0), nullptr);
  EXPECT_EQ(element(page, "Annots", 1), nullptr);
  // The form must refer to the widget on the cloned page, not to another copy of it.
  EXPECT_EQ(element(PdfDictionary_GetDict(PdfDocument_GetRoot(saved), "AcroForm"), "Fields", 0),
            widget);
}

}  // namespace
}  // namespace summary
