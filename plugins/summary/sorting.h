// The order of a page's comments, and the headings above its groups.
#pragma once

#include <span>
#include <string>

#include "plugins/summary/collection.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

// Comments with equal keys keep their order.
void SortPageComments(std::span<const CommentRecord*> comments, SortKey key);

// Empty when sorting by page position, which makes no groups.
std::u16string GroupHeading(const CommentRecord& record, SortKey key);

}  // namespace summary
