/*
 * Tracks where the next comment text goes on a summary page, and joins entries to the spots they
 * refer to on the page image. Drawing text leaves the cursor in place, so the caller moves it down
 * by the height returned. AddGuide maps a comment's anchor through the matrix registered for its
 * image page, so RegisterPageMatrix must come first. It only stores the guide; DrawGuides later
 * appends the lines or numbered badges to the pages' content.
 */
#include "plugins/summary/page_comments.h"

#include "plugins/summary/ascii.h"
#include "plugins/summary/content_text.h"
#include "plugins/summary/page_content.h"
#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

constexpr float kReplyIndent = 30;
constexpr float kNarrowestColumn = 10;

// An anchor nearer than kBadgeClearance to the image's right edge moves to kBadgeInset from it.
constexpr float kBadgeClearance = 15;
constexpr float kBadgeInset = 11;
constexpr TextBoxStyle kBadgeStyle{
    .font_size = 10, .text_color = kBlack, .fill = 0xDCFAFA, .border = kBlack};

constexpr int kBentCalloutNumbers = 6;

// The array that starts with the comment's own first point; null for types that have none.
PdfArray LeadingPointsOf(const CommentRecord& record) {
  const PdfDictionary annotation = record.annotation;
  switch (record.type) {
    case CommentType::kPolygon:
    case CommentType::kPolyLine:
      return PdfDictionary_GetArray(annotation, "Vertices");
    case CommentType::kInk:
      return AsArray(
          PdfObject_GetDirect(PdfArray_GetAt(PdfDictionary_GetArray(annotation, "InkList"), 0)));
    case CommentType::kFreeText: {
      // The callout line counts only when it has a bend, that is three points or six numbers.
      // Other free text comments are anchored at the corner of their rectangle.
      const PdfArray line = PdfDictionary_GetArray(annotation, "CL");
      const bool callout = GetNameOrDefault("", annotation, "IT") == "FreeTextCallout";
      return callout && PdfArray_GetCount(line) == kBentCalloutNumbers ? line : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Point> CommentAnchorPoint(const CommentRecord& record) {
  if (!record.rect) return std::nullopt;
  const Rect& rect = *record.rect;
  if (record.type == CommentType::kLine || record.type == CommentType::kSquare ||
      record.type == CommentType::kCircle) {
    return Point{(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
  }
  // A point needs two numbers; with fewer, the upper right corner of the rectangle stands in.
  if (const PdfArray points = LeadingPointsOf(record); PdfArray_GetCount(points) > 1) {
    return Point{PdfArray_GetNumber(points, 0), PdfArray_GetNumber(points, 1)};
  }
  return Point{rect.right, rect.top};
}

void CNW_PageComments::SetCommentArea(const Rect& area) {
  area_ = area;
  cursor_ = {area.left, area.top};
}

void CNW_PageComments::IndentReplies() {
  // The old position is stored because the indent can be cut short. With the right edge at 580, a
  // cursor at 560 moves to 570, not 590, and subtracting kReplyIndent would not undo that.
  outer_indents_.push_back(cursor_.x);
  cursor_.x = std::min(cursor_.x + kReplyIndent, area_.right - kNarrowestColumn);
}

void CNW_PageComments::UnindentReplies() {
  if (outer_indents_.empty()) return;
  cursor_.x = outer_indents_.back();
  outer_indents_.pop_back();
}

text::CPVT_Box CNW_PageComments::GetRemainingRect() const {
  return {.left = cursor_.x, .right = area_.right, .top = cursor_.y, .bottom = area_.bottom};
}

float CNW_PageComments::DrawTextAtCursor(CNW_FontMap& fonts, float font_size,
                                         std::u16string_view content, Color color) const {
  return DrawTextBox(summary_, page_, GetRemainingRect(), fonts, content,
                     {.font_size = font_size, .text_color = color});
}

PdfDictionary CNW_PageComments::GetPreviousPage(PdfDictionary page) const {
  // In facing layouts PageFlow appends the image page directly before the page of the entry. The
  // first page has none before it.
  const int index = PdfDocument_GetPageIndex(summary_, PdfObject_GetObjNum(page));
  return index > 0 ? PdfDocument_GetPageDict(summary_, index - 1) : nullptr;
}

void CNW_PageComments::AddGuide(Layout layout, const Rect& page_box, const CommentRecord& record,
                                const TextPosition& entry, int sequence_number) {
  const std::optional<Point> place = CommentAnchorPoint(record);
  if (layout == Layout::kCommentsOnly || !place) return;
  const PdfDictionary image_page =
      HasFacingPages(layout) ? GetPreviousPage(entry.page) : entry.page;
  const auto matrix = matrices_.find(image_page);
  if (matrix == matrices_.end()) return;

  Point anchor = Transform(matrix->second, *place);
  const float image_right = HasFacingPages(layout) ? page_box.right : page_box.right / 2;
  // With the image's right edge at 595, an anchor at 585 moves to 584, while one at 580 stays, as
  // 595 is not less than 595.
  if (HasSequenceNumbers(layout) && image_right < anchor.x + kBadgeClearance) {
    anchor.x = image_right - kBadgeInset;
  }
  guides_.push_back({page_box, {image_page, anchor}, entry, sequence_number});
}

void CNW_PageComments::DrawGuides(Layout layout, int line_width, Color line_color,
                                  int opacity_percent, CNW_FontMap& fonts) const {
  // The q and Q keep the line's width, colour and opacity from reaching content appended later.
  const auto draw_line = [&](PdfDictionary page, Point from, Point to) {
    SetLineOpacity(page, opacity_percent);
    AppendPageContent(summary_, page,
                      "q " + NameOperand(kLineOpacityState) + " gs " +
                          LineOperators(from, to, line_width, line_color) + " Q\n");
  };
  for (const CNW_CommentsGuide& guide : guides_) {
    const Point from = guide.anchor.point;
    const Point to = guide.entry.point;
    if (HasSequenceNumbers(layout)) {
      DrawBadge(guide, fonts);
    } else if (layout == Layout::kLinesSingle) {
      draw_line(guide.entry.page, from, to);
    } else if (layout == Layout::kLinesSeparate) {
      // Each of the facing pages shows its share of one line across both.
      const float page_width = Width(guide.page_box);
      // With pages 600 wide, a line from x 100 on the image page to x 50 on the entry's page runs
      // from 100 to 650 here and from -500 to 50 there. The page edges cut off the rest.
      draw_line(guide.anchor.page, from, {to.x + page_width, to.y});
      draw_line(guide.entry.page, {from.x - page_width, from.y}, to);
    }
  }
}

void CNW_PageComments::DrawBadge(const CNW_CommentsGuide& guide, CNW_FontMap& fonts) const {
  fonts.SetPreferTitleFont(true);
  // The font map still points at the page of the last text written, so it must be turned to the
  // image page before the badge is drawn.
  fonts.SetFontTarget(nullptr, guide.anchor.page);
  const float left = guide.anchor.point.x + 1;
  DrawTextBox(summary_, guide.anchor.page,
              {.left = left, .right = left, .top = guide.anchor.point.y}, fonts,
              IntToText(guide.sequence_number), kBadgeStyle);
}

}  // namespace summary
