#include <stdexcept>

#include "testbed/editor/pdf/appearance.h"
#include "testbed/editor/pdf/syntax.h"
#include "testbed/editor/services/services.h"

namespace editor {
namespace {

using pdf::Array;
using pdf::As;
using pdf::Dictionary;

struct Annotation {
  using Handle = host::PdfAnnot;

  Dictionary* dictionary;
};

struct AnnotationList : Resource {
  using Handle = host::PdfPageAnnots;
  explicit AnnotationList(const Page& page) {
    const Array* stored = page.dictionary ? As<Array>(page.dictionary->Get("Annots")) : nullptr;
    if (!stored) return;
    for (const auto& item : stored->items) {
      Dictionary* annotation = As<Dictionary>(item.get());
      if (annotation) pdf::SupplyMissingAppearance(page.document->objects, *annotation);
      annotations.push_back({annotation});
    }
  }

  std::vector<Annotation> annotations;
};

struct ContentParser : Resource {
  using Handle = host::PdfProgressiveParse;
};

struct TextPage : Resource {
  using Handle = host::PdfTextPage;
  explicit TextPage(const Page& source) : page(source) {}

  const Page& page;
  std::u16string text;
};

// A path, or with a font a run of text.
struct PageObject : Resource {
  using Handle = host::PdfPageObject;

  std::string color = "0 0 0 ";
  float line_width = 1;
  std::string path;
  Dictionary* font = nullptr;
  float font_size = 0;
  std::string position = "0 0 ";
  std::string codes;
};

std::string Operands(std::initializer_list<float> numbers) {
  std::string text;
  for (const float number : numbers) text += pdf::MakeNumber(number)->text + " ";
  return text;
}

std::string AddFontResource(Page& page, const Dictionary& font) {
  pdf::Document& objects = page.document->objects;
  if (objects.Find(font.number) != &font) throw std::logic_error("the font is not the document's");
  const std::string name = "EditorFont" + std::to_string(font.number);
  page.dictionary->Subdictionary("Resources")
      .Subdictionary("Font")
      .Set(name, objects.ReferenceTo(font));
  return name;
}

std::string ContentOf(const PageObject& object, Page& page) {
  if (!object.font) {
    return "q " + object.color + "RG " + Operands({object.line_width}) + "w " + object.path +
           "S Q\n";
  }
  return "q BT " + object.color + "rg /" + AddFontResource(page, *object.font) + " " +
         Operands({object.font_size}) + "Tf " + object.position + "Td " +
         pdf::HexOperand(object.codes) + " Tj ET Q\n";
}

void AppendContent(Page& page, std::string content) {
  Array* streams = As<Array>(page.dictionary->Get("Contents"));
  if (!streams) {
    auto earlier = page.dictionary->entries.extract("Contents");
    streams = &page.dictionary->Set("Contents", std::make_unique<Array>());
    if (earlier) streams->Add(std::move(earlier.mapped()));
  }
  streams->Add(page.document->objects.AddStream(std::move(content)));
}

void ServePageLoading(Server& server, Ledger& ledger) {
  server.Serve(host::PdfPage_New, [&] { return ledger.Make<Page>(); });
  server.ServeRelease<Page>(host::PdfPage_Release);
  server.Serve(host::PdfPage_Load, [](Page& page, Pdf& document, Dictionary& dictionary, int) {
    page.document = &document;
    page.dictionary = &dictionary;
  });
  server.Serve(host::PdfPage_IsParsed, [](Page& page) { return page.parsed; });
  server.Serve(host::PdfPage_ContinueParse, [](Page& page, ContentParser&) { page.parsed = true; });
  server.Serve(host::PdfProgressiveParse_New,
               [&](int, int, int, int) { return ledger.Make<ContentParser>(); });
  server.ServeRelease<ContentParser>(host::PdfProgressiveParse_Release);
}

void ServePageText(Server& server, Ledger& ledger) {
  server.Serve(host::PdfTextPage_New, [&](Page& page, int) { return ledger.Make<TextPage>(page); });
  server.ServeRelease<TextPage>(host::PdfTextPage_Release);
  server.Serve(host::PdfTextPage_Parse, [](TextPage& text_page) {
    if (!text_page.page.parsed) throw std::logic_error("the page's content is not parsed");
    text_page.text = text_page.page.text;
  });
  server.Serve(host::PdfTextPage_GetText,
               [](TextPage& text_page, int start, int count, WideString& out) {
                 out.text = text_page.text.substr(start, count);
               });
}

void ServeAnnotations(Server& server, Ledger& ledger) {
  server.Serve(host::PdfPageAnnots_New,
               [&](Page& page) { return ledger.Make<AnnotationList>(page); });
  server.ServeRelease<AnnotationList>(host::PdfPageAnnots_Release);
  server.Serve(host::PdfPageAnnots_GetCount,
               [](AnnotationList& list) { return list.annotations.size(); });
  server.Serve(host::PdfPageAnnots_GetAnnot, [](AnnotationList& list, int index) {
    Annotation& annotation = list.annotations.at(index);
    return annotation.dictionary ? &annotation : nullptr;
  });
  server.Serve(host::PdfAnnot_GetDict,
               [](Annotation& annotation) { return annotation.dictionary; });
  server.Serve(host::PdfAnnot_GetSubtype, [](Annotation& annotation, ByteString& out) {
    out.bytes = pdf::BytesOf(annotation.dictionary->Get("Subtype"));
  });
}

void ServePageContent(Server& server, Ledger& ledger) {
  server.Serve(host::PdfPageContent_NewPath, [&] { return ledger.Make<PageObject>(); });
  server.Serve(host::PdfPageContent_NewText, [&] { return ledger.Make<PageObject>(); });
  server.ServeRelease<PageObject>(host::PdfPageContent_ReleaseObject);
  server.Serve(host::PdfPageContent_AddPathPoint,
               [](PageObject& object, float x, float y, host::PathPoint kind) {
                 object.path += Operands({x, y}) + (kind == host::PathPoint::kMoveTo ? "m " : "l ");
               });
  server.Serve(host::PdfPageContent_SetLineWidth,
               [](PageObject& object, float width) { object.line_width = width; });
  server.Serve(host::PdfPageContent_SetColor, [](PageObject& object, float r, float g, float b) {
    object.color = Operands({r, g, b});
  });
  server.Serve(host::PdfPageContent_SetFont,
               [](PageObject& object, fonts::LoadedFont& font, float size) {
                 object.font = &font.dictionary;
                 object.font_size = size;
               });
  server.Serve(host::PdfPageContent_SetText, [](PageObject& object, const char* codes, int size) {
    object.codes.assign(codes, size);
  });
  server.Serve(host::PdfPageContent_SetPosition, [](PageObject& object, float x, float y) {
    object.position = Operands({x, y});
  });
  server.Serve(host::PdfPageContent_InsertObject, [&](Page& page, PageObject& object) {
    if (!page.dictionary) throw std::logic_error("the page is not loaded");
    AppendContent(page, ContentOf(*ledger.Take(object), page));
  });
}

}  // namespace

void ServePages(Editor& editor) {
  ServePageLoading(editor.server, editor.ledger);
  ServePageText(editor.server, editor.ledger);
  ServeAnnotations(editor.server, editor.ledger);
  ServePageContent(editor.server, editor.ledger);
  editor.server.Serve(host::HostGeometry_TransformPoint,
                      [](host::Matrix m, float x, float y, float* x_out, float* y_out) {
                        *x_out = m.a * x + m.c * y + m.e;
                        *y_out = m.b * x + m.d * y + m.f;
                      });
}

}  // namespace editor
