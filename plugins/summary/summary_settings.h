// The choices of one summary run.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "plugins/summary/color.h"
#include "plugins/summary/comment_type.h"
#include "plugins/summary/editor.h"

namespace summary {

// "Separate" puts a page's image and its comments on facing pages, "single" side by side on one
// page of double width. The values are stored in the editor's profile.
enum class Layout { kLinesSeparate, kLinesSingle, kCommentsOnly, kNumbersSeparate, kNumbersSingle };
inline constexpr int kLayoutCount = 5;

constexpr bool HasConnectorLines(Layout layout) {
  return layout == Layout::kLinesSeparate || layout == Layout::kLinesSingle;
}
constexpr bool HasSequenceNumbers(Layout layout) {
  return layout == Layout::kNumbersSeparate || layout == Layout::kNumbersSingle;
}
constexpr bool HasFacingPages(Layout layout) {
  return layout == Layout::kLinesSeparate || layout == Layout::kNumbersSeparate;
}
constexpr bool HasDoubleWidthPages(Layout layout) {
  return layout == Layout::kLinesSingle || layout == Layout::kNumbersSingle;
}

enum class FontSize { kSmall, kMedium, kLarge };
inline constexpr int kFontSizeCount = 3;

enum class SortKey { kAuthor, kDate, kPagePosition, kType };
inline constexpr int kSortKeyCount = 4;

inline constexpr int kFullOpacity = 100;

// What the summary is made for. A reader shows some comments only on paper.
enum class Medium { kScreen, kPaper };

// Page indexes, both included.
struct PageRange {
  int first = 0;
  int last = 10;

  bool operator==(const PageRange&) const = default;
};

struct TypeIcon {
  Owned<HostBitmap> bitmap;
  int object_number = 0;  // Of its image in the summary, once that has been written.
};

struct SummarySettings {
  Layout layout = Layout::kNumbersSeparate;
  float page_width = 612;
  float page_height = 792;
  float margin = 50;  // Around the comments, on every side.
  PageRange pages;
  Color line_color = kBlack;
  FontSize font_size = FontSize::kMedium;
  SortKey sort_key = SortKey::kType;
  bool include_pages_without_comments = true;
  // Such a page then shows its image alone, without "No Comments.".
  bool page_image_only = false;
  Medium medium = Medium::kScreen;          // Paper for the print entry.
  std::optional<CommentType> comment_type;  // All types when not set.
  int line_opacity = kFullOpacity;
  std::u16string progress_title;
  std::u16string output_path;
  std::u16string document_title;
  std::array<TypeIcon, kCommentTypeCount> type_icons;
};

}  // namespace summary
