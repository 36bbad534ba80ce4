/*
 * Appends pages to a document and adds drawing to them as further content streams, leaving the
 * streams already there untouched. A new stream starts in whatever graphics state the earlier ones
 * leave, and LineOperators does not restore what it sets, so callers wrap its text in q and Q.
 * SetLineOpacity puts into the page's resources the state that such a line selects with gs.
 */
#include "plugins/summary/page_content.h"

#include "plugins/summary/content_text.h"
#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

// The page's contents as an array; null when they are something that content cannot be added to.
PdfArray ContentsArrayOf(PdfDocument document, PdfDictionary page) {
  const PdfObject stored = PdfDictionary_GetElement(page, "Contents");
  const PdfObject contents = PdfObject_GetDirect(stored);
  if (const PdfArray array = AsArray(contents)) return array;
  if (stored && !AsStream(contents) && !AsDictionary(contents)) return nullptr;

  const PdfArray array = PdfArray_New();
  // A single stream becomes the array's first element, so it is still painted before what is
  // added.
  if (contents) PdfArray_AddReference(array, document, PdfObject_GetObjNum(contents));
  PdfDictionary_SetAt(page, "Contents", array);
  return array;
}

}  // namespace

PdfDictionary NewPageWithBoxes(PdfDocument document, const Rect& media_box, const Rect& crop_box) {
  const PdfDictionary page = PdfDocument_InsertPage(document, PdfDocument_GetPageCount(document));
  SetRect(page, "MediaBox", media_box);
  SetRect(page, "CropBox", crop_box);
  return page;
}

void SetPageMediaBox(PdfDocument document, int page_index, const Rect& box) {
  SetRect(PdfDocument_GetPageDict(document, page_index), "MediaBox", box);
}

void SetPageCropBox(PdfDocument document, int page_index, const Rect& box) {
  SetRect(PdfDocument_GetPageDict(document, page_index), "CropBox", box);
}

void AppendPageContent(PdfDocument document, PdfDictionary page, std::string_view content) {
  if (content.empty() || !page) return;
  if (const PdfArray contents = ContentsArrayOf(document, page)) {
    PdfArray_AddReference(contents, document,
                          PdfDocument_AddIndirectObject(document, NewStream(content)));
  }
}

std::string LineOperators(Point from, Point to, int width, Color color) {
  return std::to_string(width) + " w " + ColorOperands(color) + " RG " +
         Operands({from.x, from.y}) + " m " + Operands({to.x, to.y}) + " l S";
}

// Works on the Resources that the page already has and drops the other graphics states in them, so
// content of the page itself can no longer name those. CA affects strokes, not fills: 50 percent
// gives 0.5.
void SetLineOpacity(PdfDictionary page, int percent) {
  const PdfDictionary resources = PdfDictionary_GetDict(page, "Resources");
  PdfDictionary_RemoveAt(resources, "ExtGState");
  const PdfDictionary states = GetOrCreateDict(resources, "ExtGState");
  PdfDictionary_SetAtNumber(GetOrCreateDict(states, kLineOpacityState), "CA",
                            static_cast<float>(percent) / 100);
}

void AddLinePathObject(PdfPage page, Point from, Point to, float width) {
  Owned<PdfPageObject> path(PdfPageContent_NewPath());
  PdfPageContent_AddPathPoint(path.get(), from.x, from.y, PathPoint::kMoveTo);
  PdfPageContent_AddPathPoint(path.get(), to.x, to.y, PathPoint::kLineTo);
  PdfPageContent_SetColor(path.get(), 0, 0, 0);
  PdfPageContent_SetLineWidth(path.get(), width);
  // Insertion hands the path to the page, so the owner must let go of it here.
  PdfPageContent_InsertObject(page, path.release());
}

}  // namespace summary
