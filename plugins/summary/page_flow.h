#pragma once

#include <string_view>

#include "plugins/summary/font_map.h"
#include "plugins/summary/page_comments.h"
#include "plugins/summary/page_extract.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

struct TextBlockStyle {
  float font_size = 0;
  bool title_font = true;
  Color color = kBlack;
  PdfDictionary annotation = nullptr;  // Lends its fonts to the text.
};

// Flows text and rules down the comments area, and on to new summary pages that show the same
// source page. A page is only started when there is something to put on it.
class PageFlow {
 public:
  PageFlow(PdfDocument source, PdfDocument summary, const SummarySettings& settings);

  // Starts the summary pages of a source page.
  void BeginSourcePage(int source_index);
  // Adds the image of a source page without a page for comments to face it.
  void AddPageImageOnly(int source_index);

  // Gives the place where the text starts.
  TextPosition WriteTextBlock(std::u16string_view content, const TextBlockStyle& style);
  void DrawRule(Color color, int width);
  CNW_PageComments& cursor() { return comments_; }

  void AddGuide(const CommentRecord& record, const TextPosition& entry, int sequence_number);
  void DrawGuides();

 private:
  void NewSummaryPage();
  void AppendPage();
  void PlaceSourcePage();

  PdfDocument summary_;
  const SummarySettings& settings_;
  Rect page_box_;
  int source_index_ = 0;
  CNW_FontMap fonts_;
  CNW_PageExtract extractor_;
  CNW_PageComments comments_;
};

}  // namespace summary
