#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plugins/summary/collection.h"
#include "plugins/summary/font_map.h"
#include "plugins/summary/placement.h"
#include "plugins/summary/summary_settings.h"
#include "plugins/summary/text_box.h"

namespace summary {

// A point on a summary page.
struct TextPosition {
  PdfDictionary page = nullptr;
  Point point;
};

// What joins a comment's place on the page image to its entry: a line or a number.
struct CNW_CommentsGuide {
  Rect page_box;
  TextPosition anchor;
  TextPosition entry;
  int sequence_number = 0;
};

// The point of the source page that stands for the comment; none when it has no place there,
// and then nothing joins it to its entry.
std::optional<Point> CommentAnchorPoint(const CommentRecord& record);

// The cursor that fills the comments area of summary pages, and the guides drawn at the end.
class CNW_PageComments {
 public:
  explicit CNW_PageComments(PdfDocument summary) : summary_(summary) {}

  void SetCommentArea(const Rect& area);
  const Rect& GetCommentArea() const { return area_; }
  void SetCurrentPage(PdfDictionary page) { page_ = page; }
  PdfDictionary GetCurrentPage() const { return page_; }

  // The upper left corner of the next text. It never leaves the area.
  Point GetCursor() const { return cursor_; }
  void IndentEntry() { cursor_.x += kEntryIndent; }
  void UnindentEntry() { cursor_.x -= kEntryIndent; }
  void IndentReplies();
  // Undoes the last IndentReplies.
  void UnindentReplies();
  void MoveCursorDown(float distance) { cursor_.y = std::max(area_.bottom, cursor_.y - distance); }
  void ResetCursorToTop() { cursor_.y = area_.top; }
  bool IsAtTop() const { return cursor_.y >= area_.top; }
  bool IsAreaFull() const { return cursor_.y <= area_.bottom; }
  float GetWidthLeft() const { return area_.right - cursor_.x; }
  float GetHeightLeft() const { return cursor_.y - area_.bottom; }
  text::CPVT_Box GetRemainingRect() const;

  // Gives the height taken; the cursor stays.
  float DrawTextAtCursor(CNW_FontMap& fonts, float font_size, std::u16string_view content,
                         Color color) const;

  // Notes how a summary page shows its source page.
  void RegisterPageMatrix(PdfDictionary page, const Matrix& matrix) { matrices_[page] = matrix; }
  // Does nothing when no page image goes with the entry's page.
  void AddGuide(Layout layout, const Rect& page_box, const CommentRecord& record,
                const TextPosition& entry, int sequence_number);
  void DrawGuides(Layout layout, int line_width, Color line_color, int opacity_percent,
                  CNW_FontMap& fonts) const;

 private:
  static constexpr float kEntryIndent = 13;

  PdfDictionary GetPreviousPage(PdfDictionary page) const;
  void DrawBadge(const CNW_CommentsGuide& guide, CNW_FontMap& fonts) const;

  PdfDocument summary_;
  Rect area_;
  Point cursor_;
  PdfDictionary page_ = nullptr;
  std::vector<float> outer_indents_;
  std::unordered_map<PdfDictionary, Matrix> matrices_;
  std::vector<CNW_CommentsGuide> guides_;
};

}  // namespace summary
