#include "plugins/summary/summary_builder.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "plugins/summary/collection.h"
#include "plugins/summary/sorting.h"
#include "plugins/summary/summary_writer.h"

namespace summary {
namespace {

constexpr int kProgressEnd = 15;
constexpr int kProgressAfterCollecting = 3;
constexpr int kSaveOptions = 2;

std::vector<PageComments> CollectPages(PdfDocument source, const SummarySettings& settings) {
  const int last = std::min(settings.pages.last, PdfDocument_GetPageCount(source) - 1);
  std::vector<PageComments> pages;
  for (int index = settings.pages.first; index <= last; ++index) {
    pages.push_back(CollectPageComments(source, index, settings.comment_type));
  }
  return pages;
}

// Shows that a page is done; false when the user has cancelled.
bool AdvanceProgress(HostProgress progress, int page_index, const PageRange& range) {
  const int64_t done = page_index - range.first;
  const int64_t all = range.last - range.first;
  HostProgress_SetPos(progress,
                      all > 0 ? static_cast<int>(done * kProgressEnd / all) : kProgressEnd);
  HostProgress_Pump(progress);
  if (!HostProgress_IsCancelled(progress)) return true;
  HostProgress_Finish(progress, 0);
  return false;
}

Outcome WriteSummaryPages(PdfDocument source, PdfDocument summary,
                          std::span<const PageComments> pages, SummarySettings& settings,
                          HostProgress progress) {
  const PdfDictionary root = PdfDocument_GetRoot(summary);
  if (!root) return Outcome::kStopped;
  if (HasFacingPages(settings.layout)) PdfDictionary_SetAtName(root, "PageLayout", "TwoColumnLeft");

  SummaryWriter writer(source, summary, settings);
  for (const PageComments& page : pages) {
    writer.WritePage(page);
    if (!AdvanceProgress(progress, page.page_index, settings.pages)) return Outcome::kStopped;
  }
  writer.Finish();

  const Owned<PdfDocSettings> saver(PdfDocSettings_New(summary));
  const bool saved = PdfDocSettings_SaveAs(saver.get(), settings.output_path.c_str(), kSaveOptions);
  return saved ? Outcome::kBuilt : Outcome::kNotWritten;
}

}  // namespace

BuiltSummary BuildSummaryDocument(PdfDocument source, SummarySettings& settings) try {
  std::vector<PageComments> pages = CollectPages(source, settings);
  if (std::ranges::all_of(pages, [](const PageComments& page) { return page.top_level.empty(); })) {
    return {Outcome::kNoComments};
  }

  const Owned<HostProgress> progress(HostProgress_New(HostApp_GetMainWindow()));
  HostProgress_SetTitle(progress.get(), settings.progress_title.c_str());
  HostProgress_SetRange(progress.get(), 0, kProgressEnd);
  HostProgress_SetPos(progress.get(), kProgressAfterCollecting);
  for (PageComments& page : pages) SortPageComments(page.top_level, settings.sort_key);

  Owned<PdfDocument> summary(PdfDocument_New());
  const Outcome outcome = WriteSummaryPages(source, summary.get(), pages, settings, progress.get());
  return {outcome, outcome == Outcome::kBuilt ? std::move(summary) : nullptr};
} catch (const std::bad_alloc&) {
  return {Outcome::kNotWritten};
}

}  // namespace summary
