// What the settings dialog offers, and how it is remembered in the editor's profile.
#pragma once

#include "plugins/summary/papers.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

enum class PageRangeMode { kAll, kVisible, kFromTo };
inline constexpr int kPageRangeModeCount = 3;

// "All", then the comment types.
inline constexpr int kTypeFilterCount = kCommentTypeCount + 1;

// Each choice is the number that the profile holds: for a list, the index of its selection.
struct DialogChoices {
  int layout = static_cast<int>(Layout::kNumbersSeparate);
  int type_filter = 0;
  int paper = kLetterPaper;
  int font_size = static_cast<int>(FontSize::kMedium);
  int sort_key = static_cast<int>(SortKey::kPagePosition);
  int page_range_mode = static_cast<int>(PageRangeMode::kAll);
  int pages_without_comments = 1;
  int line_color = kBlack;
  int line_opacity = kFullOpacity;

  bool operator==(const DialogChoices&) const = default;
};

// The defaults when nothing was saved. List indexes and the opacity are in range; the layout and
// the page-range mode may name nothing, which leaves their radio buttons unchecked.
DialogChoices LoadChoices();
void SaveChoices(const DialogChoices& choices);

// The settings that the choices stand for, all but the pages.
SummarySettings SettingsFor(const DialogChoices& choices);

// The pages of `document` that the mode selects, in order and inside the document.
PageRange SelectedPages(HostDocument document, PageRangeMode mode, PageRange from_to);

}  // namespace summary
