#include <stdexcept>

#include "testbed/editor/services/services.h"

namespace editor {
namespace {

constexpr uint32_t kAllPermissions = 0xFFFFFFFF;

struct Saver : Resource {
  using Handle = host::PdfDocSettings;
  explicit Saver(Pdf& saved) : document(saved) {}

  Pdf& document;
};

bool Save(Pdf& document, const std::filesystem::path& file) {
  const std::string bytes = document.Save();
  try {
    test::WriteBytes(file, bytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ServeWindows(Server& server, Editor& editor) {
  using Window = DocumentWindow;
  server.Serve(host::HostApp_GetActiveDocument, [&] { return editor.active_window(); });
  server.Serve(host::HostDocument_OpenPdfDocument, [&](Pdf& document, const char* name) {
    Window& window = editor.Open(editor.ledger.Take(document));
    window.display_name = name;
    return &window;
  });
  server.Serve(host::HostDocument_GetPdfDocument,
               [](Window& window) { return window.document.get(); });
  server.Serve(host::HostDocument_GetView, [](Window& window) { return &window.view; });
  server.Serve(host::HostDocument_GetKind, [](Window& window) { return window.kind; });
  server.Serve(host::HostDocument_GetFilePath,
               [](Window& window, WideString& out) { out.text = window.path; });
  server.Serve(host::HostDocument_GetPermissions, [](Window& window) {
    return window.permissions ? window.permissions->bits : kAllPermissions;
  });
  server.Serve(host::HostDocument_GetPermissionObject,
               [](Window& window) { return window.permissions ? &*window.permissions : nullptr; });
  server.Serve(host::PdfPermissions_GetFlags,
               [](Permissions& permissions) { return permissions.bits; });
}

void ServeViews(Server& server) {
  server.Serve(host::HostView_GetPageView, [](View& view, int index) { return view.At(index); });
  server.Serve(host::HostView_GetCurrentPageView,
               [](View& view) { return view.At(view.current_page); });
  server.Serve(host::HostView_GetVisiblePageViewCount,
               [](View& view) { return view.VisibleCount(); });
  server.Serve(host::HostView_GetVisiblePageView, [](View& view, int index) {
    return index >= 0 && index < view.VisibleCount() ? view.At(view.current_page + index) : nullptr;
  });
  server.Serve(host::HostView_GoToPage, [](View& view, int index) {
    if (!view.At(index)) throw std::out_of_range("there is no such page");
    view.current_page = index;
  });

  server.Serve(host::HostPageView_GetPageIndex, [](PageView& view) { return view.index; });
  server.Serve(host::HostPageView_Prepare, [](PageView&) {});
  server.Serve(host::HostPageView_GetPage,
               [](PageView& view) { return view.available ? &view.page : nullptr; });
}

void ServePdfDocuments(Server& server, Editor& editor) {
  server.Serve(host::PdfDocument_New, [&] {
    Pdf* document = editor.ledger.Make<Pdf>();
    if (editor.mishaps.new_document_lacks_catalog) document->objects.RemoveRoot();
    return document;
  });
  server.ServeRelease<Pdf>(host::PdfDocument_Release);
  server.Serve(host::PdfDocument_GetRoot, [](Pdf& document) { return document.objects.Root(); });
  server.Serve(host::PdfDocument_GetPageCount,
               [](Pdf& document) { return document.objects.PageCount(); });
  server.Serve(host::PdfDocument_GetPageDict,
               [](Pdf& document, int index) { return document.objects.Page(index); });
  server.Serve(host::PdfDocument_GetPageIndex,
               [](Pdf& document, int number) { return document.objects.PageIndex(number); });
  server.Serve(host::PdfDocument_InsertPage,
               [](Pdf& document, int index) { return document.objects.InsertPage(index); });
  server.Serve(host::PdfDocument_AddIndirectObject, [&](Pdf& document, pdf::Object& object) {
    if (document.objects.Find(object.number) == &object) return object.number;
    return document.objects.Add(editor.ledger.Take(object)).number;
  });

  server.Serve(host::PdfDocSettings_New,
               [&](Pdf& document) { return editor.ledger.Make<Saver>(document); });
  server.ServeRelease<Saver>(host::PdfDocSettings_Release);
  server.Serve(host::PdfDocSettings_SaveAs, [&](Saver& saver, const char16_t* path, int) {
    return !editor.mishaps.save_fails && Save(saver.document, path);
  });
}

}  // namespace

void ServeDocuments(Editor& editor) {
  ServeWindows(editor.server, editor);
  ServeViews(editor.server);
  ServePdfDocuments(editor.server, editor);
}

}  // namespace editor
