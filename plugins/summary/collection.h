// Reads a page's annotations into threads of comments.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugins/summary/color.h"
#include "plugins/summary/comment_date.h"
#include "plugins/summary/comment_type.h"
#include "plugins/summary/editor.h"

namespace summary {

// A record that was answered but is itself no comment of the page has only its annotation set.
struct CommentRecord {
  const CommentRecord* parent = nullptr;
  std::vector<const CommentRecord*> replies;
  std::vector<const CommentRecord*> review_replies;  // Those that set a review state.
  PdfDictionary annotation = nullptr;
  CommentType type = CommentType::kUnknown;
  std::u16string author;
  std::u16string subject;
  CommentDate date;
  std::u16string date_text;
  std::u16string contents;
  // Where a top-level comment lies on its page; none for a reply, for a comment without a Rect
  // and for a parent that lies on another page.
  std::optional<Rect> rect;
  Color text_color = kBlack;
};

struct PageComments {
  int page_index = 0;
  std::vector<const CommentRecord*> top_level;
  // Owns every record side by side, so that freeing a thread of any depth takes no recursion.
  std::vector<std::unique_ptr<CommentRecord>> records;
};

// The top-level comments come in the order of the page's annotations. `only_type` selects among
// them; their replies may be of any type.
PageComments CollectPageComments(PdfDocument source, int page_index,
                                 std::optional<CommentType> only_type);

// The colour that the annotation's default appearance gives its text; black when there is none.
Color AnnotationTextColor(PdfDictionary annotation);

}  // namespace summary
