// The summary's portable code linked straight to the stand-in editor, and sources to give it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugins/summary/summary_builder.h"
#include "testbed/editor/editor.h"

namespace summary {

// A source document written in PDF syntax. It has no cross-reference table; the editor makes one.
class SourceText {
 public:
  // Each gives a reference to the new object.
  std::string Add(std::string_view object);
  std::string AddStream(std::string_view entries, std::string_view data);
  // `entries` go into the page's dictionary; each annotation is the inside of a dictionary.
  std::string AddPage(const std::vector<std::string>& annotations, std::string_view entries = "");
  // The reference that the object added after `skipped` others will get.
  std::string Upcoming(size_t skipped = 0) const;

  std::string Bytes() const;

  std::string catalog_entries;
  std::string page_tree_entries = "/MediaBox [0 0 612 792]";

 private:
  std::vector<std::string> objects_;
  std::vector<std::string> pages_;
};

// The inside of a note's dictionary.
std::string Note(std::string_view contents, std::string_view entries = "");

class Workbench {
 public:
  Workbench();
  ~Workbench();

  PdfDocument Open(const std::string& bytes);
  PdfDocument Open(const SourceText& source) { return Open(source.Bytes()); }
  // All pages in the order of their comments' places, with icons, saved to the editor's folder.
  SummarySettings Settings(Layout layout) const;
  // What was leaked or misused, once the caller has released its own handles.
  std::vector<std::string> Complaints();

  editor::Editor editor;
};

// A page's content streams, with hexadecimal strings turned into `(their bytes)`.
std::string ContentOf(PdfDictionary page);
// The strings that a page's content shows.
std::vector<std::string> ShownOn(PdfDictionary page);

}  // namespace summary
