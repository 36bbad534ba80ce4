#pragma once

#include <string>

#include "plugins/summary/collection.h"
#include "plugins/summary/page_flow.h"
#include "plugins/summary/summary_settings.h"

namespace summary {

// What a summary says: its title, the headings, and an entry for each comment and reply.
class SummaryWriter {
 public:
  SummaryWriter(PdfDocument source, PdfDocument summary, SummarySettings& settings);

  // Takes the pages in order, each with its comments sorted.
  void WritePage(const PageComments& page);
  // Draws the connector lines or sequence numbers of all pages.
  void Finish() { flow_.DrawGuides(); }

 private:
  struct FontSizes {
    float title, no_comments, page_line, group_heading, entry_title, comment_text;
  };
  static FontSizes SizesFor(FontSize size);

  void BeginSourcePage(int page_index);
  void WriteSummaryHeader();
  void WritePageLine();
  void WriteNoCommentsLine();
  void WriteHeading(const std::u16string& heading, float font_size);
  void WriteComment(const CommentRecord& comment, int sequence_number);
  void WriteResponses(const CommentRecord& comment);
  TextPosition WriteCommentEntry(const CommentRecord& record, const CommentRecord& top,
                                 std::u16string_view title_prefix = {});
  std::u16string EntryTitle(const CommentRecord& record) const;
  std::u16string PageLabel() const;

  PdfDocument summary_;
  SummarySettings& settings_;
  const FontSizes sizes_;
  PageFlow flow_;
  int page_index_ = 0;
  bool has_header_ = false;
};

}  // namespace summary
