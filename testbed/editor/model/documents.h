// Documents, their windows and their pages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testbed/editor/fonts/font_store.h"
#include "testbed/editor/pdf/document.h"

namespace editor {

// What a PdfDocument stands for.
struct Pdf : Resource {
  using Handle = host::PdfDocument;
  Pdf() = default;
  // Throws std::runtime_error, with a message for the user.
  explicit Pdf(std::string file_bytes) : objects(std::move(file_bytes)) {}

  // The bytes of a file with the present contents.
  std::string Save();

  pdf::Document objects;
  fonts::FontStore fonts{objects};
};

struct Page : Resource {
  using Handle = host::PdfPage;

  Pdf* document = nullptr;
  pdf::Dictionary* dictionary = nullptr;
  bool parsed = false;
  std::u16string text;  // This editor extracts none: its user supplies the text.
};

struct PageView {
  using Handle = host::HostPageView;

  int index = 0;
  Page page;
  bool available = true;  // Whether HostPageView_GetPage gives the page.
};

struct View {
  using Handle = host::HostView;
  // Null for an index outside the document.
  PageView* At(int index);
  int VisibleCount() const;

  std::vector<PageView> pages;
  int current_page = 0;
  int pages_on_screen = 1;  // From the current page on.
};

struct Permissions {
  using Handle = host::PdfPermissions;

  uint32_t bits = 0;
};

struct DocumentWindow {
  using Handle = host::HostDocument;
  explicit DocumentWindow(std::unique_ptr<Pdf> contents);

  std::unique_ptr<Pdf> document;
  std::u16string path;
  std::string display_name;  // Given by the plug-in that handed the document over.
  int kind = 0;
  std::optional<Permissions> permissions;  // Those of an encrypted file.
  View view;
};

}  // namespace editor
