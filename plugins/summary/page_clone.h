#pragma once

#include <vector>

#include "plugins/summary/editor.h"
#include "plugins/summary/object_copy.h"

namespace summary {

// Copies source pages into the summary as real pages, with everything they refer to except other
// pages and signatures.
class CNW_PageClone {
 public:
  CNW_PageClone(PdfDocument source, PdfDocument summary) : source_(source), summary_(summary) {}

  // Appends the page and copies the interactive form. What was made before a failure stays.
  bool ClonePageAtEnd(int source_index);

 private:
  void CopyPageDictionary(PdfDictionary source_page, PdfDictionary new_page);
  void RepointReferences(PdfObject root);
  int CopyReferencedObject(PdfReference reference, std::vector<PdfObject>& pending);

  PdfDocument source_;
  PdfDocument summary_;
  ObjectMap copied_;
};

}  // namespace summary
