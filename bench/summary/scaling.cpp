// Ten times the comments, or a comment ten times as long, should take ten times as long. Each run
// goes from an open document to the saved summary.
#include <string>
#include <vector>

#include "bench/support/measure.h"
#include "tests/summary/workbench.h"

namespace summary {
namespace {

constexpr int kFactor = 10;
constexpr int kRounds = 7;
constexpr int kCommentsPerPage = 10;

std::string Prose(size_t length) {
  std::string prose;
  for (size_t count = 0; prose.size() < length; ++count) {
    prose += "Remark " + std::to_string(count) + " asks whether the figures still hold. ";
  }
  return prose.substr(0, length);
}

SourceText ManyComments(int page_count) {
  SourceText source;
  for (int page = 0; page < page_count; ++page) {
    std::vector<std::string> notes;
    for (int index = 0; index < kCommentsPerPage; ++index) {
      const std::string y = std::to_string(100 + 60 * index);
      const std::string appearance = source.AddStream("/BBox [0 0 9 9]", "0 0 9 9 re f");
      notes.push_back(Note(Prose(120), "/T (Marta) /M (D:20240311091500) /Rect [80 " + y +
                                           " 99 790] /AP << /N " + appearance + " >>"));
    }
    source.AddPage(notes, "/Contents " + source.AddStream("", "% " + Prose(3000)));
  }
  return source;
}

SourceText LongComment(size_t length) {
  SourceText source;
  source.AddPage({Note(Prose(length))});
  return source;
}

void CompareScaling(const char* name, const SourceText& large, const SourceText& small) {
  Workbench workbench;
  const auto summarizer = [&workbench](const SourceText& source) {
    return [&workbench, document = workbench.Open(source)] {
      SummarySettings settings = workbench.Settings(Layout::kNumbersSeparate);
      settings.pages.last = PdfDocument_GetPageCount(document) - 1;
      bench::Require(BuildSummaryDocument(document, settings).outcome == Outcome::kBuilt,
                     "the summary is built");
    };
  };
  bench::Compare(name, summarizer(large), summarizer(small), kRounds, kFactor);
}

}  // namespace
}  // namespace summary

int main() {
  using namespace summary;
  CompareScaling("summary-scaling", ManyComments(500), ManyComments(500 / kFactor));
  CompareScaling("long-comment-scaling", LongComment(200'000), LongComment(200'000 / kFactor));
}
