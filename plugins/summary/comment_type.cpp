/*
 * Maps subtype names to CommentType values and back through one table.
 */
#include "plugins/summary/comment_type.h"

#include <algorithm>
#include <array>

#include "plugins/summary/ascii.h"

namespace summary {
namespace {

// The order must follow the enum, since a name's index is its value: "Line" stands at 2, as kLine
// does.
constexpr std::array<std::string_view, kCommentTypeCount> kSubtypes = {
    "Text",      "FreeText", "Line",      "Square",    "Circle",
    "Polygon",   "PolyLine", "Highlight", "Underline", "Squiggly",
    "StrikeOut", "Stamp",    "Caret",     "Ink",       "FileAttachment"};

}  // namespace

CommentType AnnotTypeIndex(std::string_view subtype) {
  const auto found = std::ranges::find(kSubtypes, subtype);
  if (found == kSubtypes.end()) return CommentType::kUnknown;
  return static_cast<CommentType>(found - kSubtypes.begin());
}

std::u16string CommentTypeName(CommentType type) {
  // kUnknown, which is -1, becomes the largest size_t, so the one upper bound catches it.
  const auto index = static_cast<size_t>(type);
  return WidenAscii(index < kSubtypes.size() ? kSubtypes[index] : "Unknown");
}

}  // namespace summary
