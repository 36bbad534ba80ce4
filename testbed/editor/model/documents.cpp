#include "testbed/editor/model/documents.h"

#include <algorithm>

#include "testbed/editor/pdf/export.h"

namespace editor {

std::string Pdf::Save() {
  fonts.EmbedSystemFonts();
  return pdf::WriteFile(objects);
}

PageView* View::At(int index) {
  return index >= 0 && index < std::ssize(pages) ? &pages[index] : nullptr;
}

int View::VisibleCount() const {
  return std::min(pages_on_screen, static_cast<int>(pages.size()) - current_page);
}

DocumentWindow::DocumentWindow(std::unique_ptr<Pdf> contents) : document(std::move(contents)) {
  if (const auto bits = document->objects.Permissions()) permissions = Permissions{*bits};
  view.pages.resize(document->objects.PageCount());
  for (int index = 0; PageView & page_view : view.pages) {
    page_view.page.document = document.get();
    page_view.page.dictionary = document->objects.Page(index);
    page_view.index = index++;
  }
}

}  // namespace editor
