// The kinds of annotation that count as comments.
#pragma once

#include <string>
#include <string_view>

namespace summary {

enum class CommentType {
  kUnknown = -1,
  kText,
  kFreeText,
  kLine,
  kSquare,
  kCircle,
  kPolygon,
  kPolyLine,
  kHighlight,
  kUnderline,
  kSquiggly,
  kStrikeOut,
  kStamp,
  kCaret,
  kInk,
  kFileAttachment,
};
inline constexpr int kCommentTypeCount = static_cast<int>(CommentType::kFileAttachment) + 1;

// The type of an annotation's "Subtype"; kUnknown for links, pop-ups, form fields and the like.
CommentType AnnotTypeIndex(std::string_view subtype);
std::u16string CommentTypeName(CommentType type);

}  // namespace summary
