/*
 * Moves the dialog's choices between the profile and memory, and turns them into summary settings
 * and a page range. One table pairs each profile key with its field, so loading and saving walk
 * the same list and cannot drift apart. Indexes are checked on loading and again when settings are
 * built, because a caller may pass choices that never came from the profile.
 */
#include "plugins/summary/dialog_choices.h"

#include <algorithm>

namespace summary {
namespace {

constexpr char16_t kProfileSection[] = u"Notewise";

struct ProfileKey {
  const char16_t* name;
  int DialogChoices::*choice;
};

constexpr ProfileKey kProfileKeys[] = {
    {u"Layout", &DialogChoices::layout},
    {u"CommentType", &DialogChoices::type_filter},
    {u"PageSize", &DialogChoices::paper},
    {u"FontSize", &DialogChoices::font_size},
    {u"SortBy", &DialogChoices::sort_key},
    {u"IncludePages", &DialogChoices::page_range_mode},
    {u"PagesNoComments", &DialogChoices::pages_without_comments},
    {u"LineColor", &DialogChoices::line_color},
    {u"LineOpacity", &DialogChoices::line_opacity},
};

// The result is a valid index only below `count`: with three entries, 0 to 2 pass while -1 and 3
// fail.
bool IsIndex(int value, int count) { return value >= 0 && value < count; }

DialogChoices WithinTheirLists(DialogChoices choices) {
  if (!IsIndex(choices.type_filter, kTypeFilterCount)) choices.type_filter = 0;
  if (!IsIndex(choices.paper, kPaperCount)) choices.paper = 0;
  if (!IsIndex(choices.font_size, kFontSizeCount)) choices.font_size = 0;
  if (!IsIndex(choices.sort_key, kSortKeyCount)) choices.sort_key = 0;
  // The count is one more than full opacity because both ends of the scale, 0 and full, are valid.
  if (!IsIndex(choices.line_opacity, kFullOpacity + 1)) choices.line_opacity = kFullOpacity;
  // Folds any number into 0 or 1: 5 becomes 1 and -1 becomes 0.
  choices.pages_without_comments = choices.pages_without_comments > 0;
  return choices;
}

PageRange VisiblePages(HostDocument document) {
  const HostView view = HostDocument_GetView(document);
  const int count = HostView_GetVisiblePageViewCount(view);
  if (count < 1) return {};
  return {.first = HostPageView_GetPageIndex(HostView_GetVisiblePageView(view, 0)),
          .last = HostPageView_GetPageIndex(HostView_GetVisiblePageView(view, count - 1))};
}

}  // namespace

DialogChoices LoadChoices() {
  DialogChoices choices;
  if (HostApp_ProfileHasSection(kProfileSection) <= 0) return choices;
  for (const ProfileKey& key : kProfileKeys) {
    choices.*key.choice = HostApp_ProfileGetInt(kProfileSection, key.name);
  }
  return WithinTheirLists(choices);
}

void SaveChoices(const DialogChoices& choices) {
  for (const ProfileKey& key : kProfileKeys) {
    HostApp_ProfileSetInt(kProfileSection, key.name, choices.*key.choice);
  }
}

SummarySettings SettingsFor(const DialogChoices& choices) {
  const DialogChoices valid = WithinTheirLists(choices);
  SummarySettings settings;
  // A layout that names nothing leaves the default of `SummarySettings` in place.
  if (IsIndex(valid.layout, kLayoutCount)) settings.layout = static_cast<Layout>(valid.layout);
  if (valid.type_filter > 0) {
    // Index 0 is "All" and sets no type, so the types start one later: index 3 gives the type
    // numbered 2.
    settings.comment_type = static_cast<CommentType>(valid.type_filter - 1);
  }
  settings.page_width = static_cast<float>(kPapers[valid.paper].width);
  settings.page_height = static_cast<float>(kPapers[valid.paper].height);
  settings.font_size = static_cast<FontSize>(valid.font_size);
  settings.sort_key = static_cast<SortKey>(valid.sort_key);
  settings.include_pages_without_comments = valid.pages_without_comments;
  settings.line_color = static_cast<Color>(valid.line_color);
  settings.line_opacity = valid.line_opacity;
  return settings;
}

PageRange SelectedPages(HostDocument document, PageRangeMode mode, PageRange from_to) {
  const int last_page =
      std::max(PdfDocument_GetPageCount(HostDocument_GetPdfDocument(document)) - 1, 0);
  PageRange range{.first = 0, .last = last_page};
  if (mode == PageRangeMode::kVisible) range = VisiblePages(document);
  if (mode == PageRangeMode::kFromTo) range = from_to;
  // Puts a reversed range in order before clamping: in a ten-page document, 12 to 3 becomes 3 to
  // 12 and then 3 to 9.
  const auto [low, high] = std::minmax(range.first, range.last);
  return {.first = std::clamp(low, 0, last_page), .last = std::clamp(high, 0, last_page)};
}

}  // namespace summary
