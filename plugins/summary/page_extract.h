#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plugins/summary/editor.h"
#include "plugins/summary/object_copy.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

// Shows source pages, with their annotations, as images on summary pages. Each page becomes one
// form XObject, and what several pages share (fonts, images) is copied once. The annotations
// drawn are those that a reader shows on the medium.
class CNW_PageExtract {
 public:
  CNW_PageExtract(PdfDocument source, PdfDocument summary, Medium medium)
      : source_(source), summary_(summary), medium_(medium) {}

  // The area that page images are fitted into. Only its size counts: it starts at the origin.
  void SetTargetRect(const Rect& target) { target_ = target; }

  // Replaces the resources and content of `summary_page` with the framed image of a source page.
  // Gives the matrix from the source page's coordinates to the summary page's, or nothing when
  // there is no such page.
  std::optional<Matrix> PlacePage(PdfDictionary summary_page, int source_index);

 private:
  int CreateContentStream(std::string_view content);
  int CreatePageForm(PdfDictionary page, const Rect& media_box);
  void CopyLayerSettings();
  void CopyPageResources(PdfDictionary page, PdfDictionary form);
  std::string PlaceAnnotationAppearances(PdfDictionary page, PdfDictionary form);
  std::string PlaceAppearanceForm(PdfStream appearance, PdfDictionary annotation,
                                  PdfDictionary form, int& name_counter);
  void FixEditorFormResources(PdfDictionary form, PdfDictionary source_resources);
  void CopyEntry(PdfDictionary from, PdfDictionary to, const char* key);
  PdfObject Copy(PdfObject object) { return DeepCopyObject(object, summary_, copied_); }

  PdfDocument source_;
  PdfDocument summary_;
  Medium medium_;
  Rect target_;
  ObjectMap copied_;
  std::unordered_map<int, int> form_numbers_;  // By source page index.
};

}  // namespace summary
