// What there is to read on a page.
#pragma once

#include <string>

#include "plugins/host/handles.h"

namespace speech {

// The page of a view with its content parsed; null when it is not available.
host::PdfPage PreparePage(host::HostPageView page_view);

// The "Contents" of each annotation that has some, of whatever type, each followed by a tab.
std::u16string CollectCommentText(host::PdfPage page);

// The text of a prepared page in reading order, and straight after it that of its comments.
std::u16string CollectPageText(host::PdfPage page, bool with_comments);

}  // namespace speech
