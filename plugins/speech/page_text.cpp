#include "plugins/speech/page_text.h"

#include "plugins/host/owned.h"
#include "plugins/host/strings.h"

namespace speech {

using namespace host;

PdfPage PreparePage(HostPageView page_view) {
  if (!page_view) return nullptr;
  HostPageView_Prepare(page_view);
  const PdfPage page = HostPageView_GetPage(page_view);
  if (page && !PdfPage_IsParsed(page)) {
    const Owned<PdfProgressiveParse> parser(PdfProgressiveParse_New(0, 1, 1, 1));
    PdfPage_ContinueParse(page, parser.get());
  }
  return page;
}

std::u16string CollectCommentText(PdfPage page) {
  const Owned<PdfPageAnnots> annotations(PdfPageAnnots_New(page));
  const int count = PdfPageAnnots_GetCount(annotations.get());
  std::u16string text;
  for (int index = 0; index < count; ++index) {
    const PdfAnnot annotation = PdfPageAnnots_GetAnnot(annotations.get(), index);
    const PdfDictionary dictionary = annotation ? PdfAnnot_GetDict(annotation) : nullptr;
    if (dictionary && PdfDictionary_HasKey(dictionary, "Contents")) {
      text += ReadText(PdfDictionary_GetText, dictionary, "Contents") + u'\t';
    }
  }
  return text;
}

std::u16string CollectPageText(PdfPage page, bool with_comments) {
  constexpr int kAllCharacters = -1;
  const Owned<PdfTextPage> text_page(PdfTextPage_New(page, 0));
  PdfTextPage_Parse(text_page.get());
  std::u16string text = ReadText(PdfTextPage_GetText, text_page.get(), 0, kAllCharacters);
  if (with_comments) text += CollectCommentText(page);
  return text;
}

}  // namespace speech
