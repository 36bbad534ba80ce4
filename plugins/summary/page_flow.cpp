/*
 * Lays out the summary: it appends pages, places the source page's image on them and splits text
 * wherever the comments area runs out. The cursor and current page live in the CNW_PageComments
 * member, which AppendPage updates, so writing simply carries on after a page change.
 * BeginSourcePage comes before the text of a source page, and DrawGuides after all entries are
 * written. The settings are held by reference and must outlive the object.
 */
#include "plugins/summary/page_flow.h"

#include <algorithm>
#include <optional>

#include "plugins/summary/page_content.h"

namespace summary {
namespace {

constexpr int kConnectorWidth = 1;

}  // namespace

PageFlow::PageFlow(PdfDocument source, PdfDocument summary, const SummarySettings& settings)
    : summary_(summary),
      settings_(settings),
      fonts_(source, summary),
      extractor_(source, summary, settings.medium),
      comments_(summary) {
  const Rect paper{.right = settings.page_width, .top = settings.page_height};
  // With paper 600 wide and a margin of 20, double-width pages span 1200 and comments run from 620
  // to 1180, beside the image. Otherwise they run from 20 to 580.
  const float comments_left = HasDoubleWidthPages(settings.layout) ? paper.right : 0;
  page_box_ = {.right = comments_left + paper.right, .top = paper.top};
  extractor_.SetTargetRect(paper);
  comments_.SetCommentArea({.left = comments_left + settings.margin,
                            .bottom = settings.margin,
                            .right = page_box_.right - settings.margin,
                            .top = page_box_.top - settings.margin});
}

void PageFlow::BeginSourcePage(int source_index) {
  source_index_ = source_index;
  NewSummaryPage();
}

void PageFlow::AddPageImageOnly(int source_index) {
  source_index_ = source_index;
  AppendPage();
  PlaceSourcePage();
}

void PageFlow::NewSummaryPage() {
  AppendPage();
  PlaceSourcePage();
  // The second page becomes the current one and takes the text, directly after its image page,
  // where AddGuide looks for the image.
  if (HasFacingPages(settings_.layout)) AppendPage();
}

void PageFlow::AppendPage() {
  comments_.SetCurrentPage(NewPageWithBoxes(summary_, page_box_, page_box_));
  // Only the height is reset, so indents carry over to the new page.
  comments_.ResetCursorToTop();
}

void PageFlow::PlaceSourcePage() {
  if (settings_.layout == Layout::kCommentsOnly) return;
  const PdfDictionary page = comments_.GetCurrentPage();
  if (const std::optional<Matrix> matrix = extractor_.PlacePage(page, source_index_)) {
    comments_.RegisterPageMatrix(page, *matrix);
  }
}

TextPosition PageFlow::WriteTextBlock(std::u16string_view content, const TextBlockStyle& style) {
  fonts_.SetPreferTitleFont(style.title_font);
  if (!content.empty() && comments_.IsAreaFull()) NewSummaryPage();
  std::optional<TextPosition> start;
  const auto here = [&] { return TextPosition{comments_.GetCurrentPage(), comments_.GetCursor()}; };
  while (!content.empty()) {
    fonts_.SetFontTarget(style.annotation, comments_.GetCurrentPage());
    // At the top of a page at least one line is demanded. Otherwise a line taller than the whole
    // area would start new pages without end.
    const size_t fitting = CountFittingChars(
        fonts_, style.font_size, comments_.GetWidthLeft(), comments_.GetHeightLeft(), content,
        comments_.IsAtTop() ? AtLeast::kOneLine : AtLeast::kNothing);
    if (fitting > 0) {
      // Set at the first text drawn, so a guide does not lead to a page where nothing fitted.
      if (!start) start = here();
      comments_.MoveCursorDown(comments_.DrawTextAtCursor(fonts_, style.font_size,
                                                          content.substr(0, fitting), style.color));
      content.remove_prefix(fitting);
    }
    if (!content.empty()) NewSummaryPage();
  }
  return start.value_or(here());
}

void PageFlow::DrawRule(Color color, int width) {
  const auto thickness = static_cast<float>(width);
  if (comments_.GetHeightLeft() < thickness) NewSummaryPage();
  // A stroke is centred on its path: with width 4 and the cursor at 700, the line lies at 698 and
  // covers 700 to 696.
  const Point from{comments_.GetCursor().x, comments_.GetCursor().y - thickness / 2};
  const Point to{comments_.GetCommentArea().right, from.y};
  AppendPageContent(summary_, comments_.GetCurrentPage(),
                    "q " + LineOperators(from, to, width, color) + " Q\n");
  comments_.MoveCursorDown(std::max(thickness, 1.0f));
}

void PageFlow::AddGuide(const CommentRecord& record, const TextPosition& entry,
                        int sequence_number) {
  comments_.AddGuide(settings_.layout, page_box_, record, entry, sequence_number);
}

// Guides are not cleared by drawing, so a second call would draw them again.
void PageFlow::DrawGuides() {
  comments_.DrawGuides(settings_.layout, kConnectorWidth, settings_.line_color,
                       settings_.line_opacity, fonts_);
}

}  // namespace summary
