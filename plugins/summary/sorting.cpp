#include "plugins/summary/sorting.h"

#include <algorithm>

#include "plugins/summary/resource.h"

namespace summary {
namespace {

bool ComesBefore(const CommentRecord& one, const CommentRecord& other, SortKey key) {
  switch (key) {
    case SortKey::kAuthor:
      return one.author < other.author;
    case SortKey::kDate:
      return one.date < other.date;
    case SortKey::kPagePosition:
      return one.rect.value_or(Rect{}).top > other.rect.value_or(Rect{}).top;
    case SortKey::kType:
      return one.type < other.type;
  }
  return false;
}

}  // namespace

void SortPageComments(std::span<const CommentRecord*> comments, SortKey key) {
  std::ranges::stable_sort(comments, [key](const CommentRecord* one, const CommentRecord* other) {
    return ComesBefore(*one, *other, key);
  });
}

std::u16string GroupHeading(const CommentRecord& record, SortKey key) {
  switch (key) {
    case SortKey::kAuthor:
      return LoadUiText(IDS_AUTHOR) + record.author;
    case SortKey::kDate:
      return LoadUiText(IDS_DATE) + FormatCommentDay(record.date, HostLanguage_GetCurrentId());
    case SortKey::kType:
      return LoadUiText(IDS_TYPE) + CommentTypeName(record.type);
    case SortKey::kPagePosition:
      break;
  }
  return {};
}

}  // namespace summary
