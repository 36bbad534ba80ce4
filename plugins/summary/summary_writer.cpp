#include "plugins/summary/summary_writer.h"

#include <utility>
#include <vector>

#include "plugins/summary/ascii.h"
#include "plugins/summary/resource.h"
#include "plugins/summary/sorting.h"
#include "plugins/summary/type_icons.h"

namespace summary {
namespace {

constexpr int kTitleRuleWidth = 2;
constexpr int kHeadingRuleWidth = 1;
constexpr int kHairline = 0;
constexpr float kGapAfterComment = 15;
constexpr float kGapForEmptyText = 10;
constexpr char16_t kPartSeparator[] = u"  ";

// A text box may have white text on a dark fill, but its entry stands on bare paper.
Color LegibleOnPaper(Color color) {
  constexpr Color kNearlyWhite = 0xE0E0E0;  // As a mask: every component is at least 0xE0.
  return (color & kNearlyWhite) == kNearlyWhite ? kBlack : color;
}

// The last of the record's review states, which may each have been changed in turn.
const CommentRecord* CurrentReviewState(const CommentRecord& record) {
  const CommentRecord* state = &record;
  while (!state->review_replies.empty()) state = state->review_replies.back();
  return state == &record ? nullptr : state;
}

// One step of writing a thread. They wait on a list, since a thread can be deeper than the stack.
struct Step {
  enum Kind { kWrite, kIndent, kUnindent } kind;
  const CommentRecord* record = nullptr;
};

// After an entry come its review state and then, indented, its replies. The last step is next.
void PushResponses(const CommentRecord& record, std::vector<Step>& steps) {
  steps.push_back({Step::kUnindent});
  for (auto reply = record.replies.rbegin(); reply != record.replies.rend(); ++reply) {
    steps.push_back({Step::kWrite, *reply});
  }
  steps.push_back({Step::kIndent});
  if (const CommentRecord* state = CurrentReviewState(record)) {
    steps.push_back({Step::kWrite, state});
  }
}

}  // namespace

SummaryWriter::SummaryWriter(PdfDocument source, PdfDocument summary, SummarySettings& settings)
    : summary_(summary),
      settings_(settings),
      sizes_(SizesFor(settings.font_size)),
      flow_(source, summary, settings) {}

SummaryWriter::FontSizes SummaryWriter::SizesFor(FontSize size) {
  switch (size) {
    case FontSize::kSmall:
      return {12, 10, 9, 8, 6, 4};
    case FontSize::kLarge:
      return {20, 18, 16, 14, 12, 8};
    default:
      return {16, 14, 13, 12, 10, 6};
  }
}

void SummaryWriter::WritePage(const PageComments& page) {
  if (page.top_level.empty()) {
    if (!settings_.include_pages_without_comments) return;
    if (settings_.page_image_only) return flow_.AddPageImageOnly(page.page_index);
    BeginSourcePage(page.page_index);
    WriteNoCommentsLine();
    return;
  }

  BeginSourcePage(page.page_index);
  if (settings_.sort_key == SortKey::kPagePosition) WritePageLine();
  std::u16string group;
  int sequence_number = 0;
  for (const CommentRecord* comment : page.top_level) {
    if (std::u16string heading = GroupHeading(*comment, settings_.sort_key); heading != group) {
      group = std::move(heading);
      WriteHeading(group, sizes_.group_heading);
    }
    WriteComment(*comment, ++sequence_number);
  }
}

void SummaryWriter::BeginSourcePage(int page_index) {
  page_index_ = page_index;
  flow_.BeginSourcePage(page_index);
  if (!std::exchange(has_header_, true)) WriteSummaryHeader();
}

void SummaryWriter::WriteSummaryHeader() {
  std::u16string title = LoadUiText(IDS_SUMMARY_TITLE);
  if (!settings_.document_title.empty()) title += u": " + settings_.document_title;
  flow_.WriteTextBlock(title, {.font_size = sizes_.title});
  flow_.DrawRule(kBlack, kTitleRuleWidth);
}

void SummaryWriter::WritePageLine() { WriteHeading(PageLabel(), sizes_.page_line); }

void SummaryWriter::WriteNoCommentsLine() {
  flow_.WriteTextBlock(LoadUiText(IDS_NO_COMMENTS), {.font_size = sizes_.no_comments});
}

void SummaryWriter::WriteHeading(const std::u16string& heading, float font_size) {
  flow_.WriteTextBlock(heading, {.font_size = font_size});
  flow_.DrawRule(kBlack, kHeadingRuleWidth);
}

void SummaryWriter::WriteComment(const CommentRecord& comment, int sequence_number) {
  std::u16string number;
  if (HasSequenceNumbers(settings_.layout)) {
    number = LoadUiText(IDS_NUMBER) + IntToText(sequence_number) + kPartSeparator;
  }
  flow_.cursor().IndentEntry();
  TextPosition position = WriteCommentEntry(comment, comment, number);
  WriteResponses(comment);
  flow_.cursor().UnindentEntry();
  PlaceTypeIcon(comment.type, summary_, position, settings_);
  flow_.AddGuide(comment, position, sequence_number);
  flow_.cursor().MoveCursorDown(kGapAfterComment);
}

void SummaryWriter::WriteResponses(const CommentRecord& comment) {
  std::vector<Step> steps;
  PushResponses(comment, steps);
  while (!steps.empty()) {
    const Step step = steps.back();
    steps.pop_back();
    switch (step.kind) {
      case Step::kWrite:
        WriteCommentEntry(*step.record, comment);
        PushResponses(*step.record, steps);
        break;
      case Step::kIndent:
        flow_.cursor().IndentReplies();
        break;
      case Step::kUnindent:
        flow_.cursor().UnindentReplies();
        break;
    }
  }
}

// A whole thread is written in the fonts of `top`, its first comment.
TextPosition SummaryWriter::WriteCommentEntry(const CommentRecord& record, const CommentRecord& top,
                                              std::u16string_view title_prefix) {
  const TextPosition position =
      flow_.WriteTextBlock(std::u16string(title_prefix) + EntryTitle(record),
                           {.font_size = sizes_.entry_title, .annotation = top.annotation});
  flow_.DrawRule(kBlack, kHairline);
  if (record.contents.empty()) flow_.cursor().MoveCursorDown(kGapForEmptyText);
  flow_.WriteTextBlock(record.contents, {.font_size = sizes_.comment_text,
                                         .title_font = false,
                                         .color = LegibleOnPaper(record.text_color),
                                         .annotation = top.annotation});
  return position;
}

// Leaves out what the heading above the entry already says.
std::u16string SummaryWriter::EntryTitle(const CommentRecord& record) const {
  std::u16string title;
  if (settings_.sort_key != SortKey::kPagePosition) title += PageLabel() + kPartSeparator;
  if (settings_.sort_key != SortKey::kAuthor) {
    title += LoadUiText(IDS_AUTHOR) + record.author + kPartSeparator;
  }
  if (!record.subject.empty()) title += LoadUiText(IDS_SUBJECT) + record.subject + kPartSeparator;
  return title + LoadUiText(IDS_DATE) + record.date_text;
}

std::u16string SummaryWriter::PageLabel() const {
  return LoadUiText(IDS_PAGE) + IntToText(page_index_ + 1);
}

}  // namespace summary
