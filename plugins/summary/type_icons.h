// The small picture of a comment's type beside its entry.
#pragma once

#include "plugins/summary/page_comments.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

// A copy whose rows are those of a PDF image: red, green and blue bytes for kBgr, and the
// opacity for kAlpha.
Owned<HostBitmap> ConvertBitmap(HostBitmap source, BitmapFormat format);

// Draws the icon, if the type has one, left of the entry that starts at `position`, and moves
// `position` to the icon's lower left corner. Each type's image is written once.
void PlaceTypeIcon(CommentType type, PdfDocument summary, TextPosition& position,
                   SummarySettings& settings);

}  // namespace summary
