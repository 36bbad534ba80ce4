// A comment's modification date: read from the PDF, shown in the manner of the editor's language.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace summary {

// The author's local time; the time zone is ignored.
struct CommentDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  auto operator<=>(const CommentDate&) const = default;
};

// Reads as many fields of "D:YYYYMMDDHHmmSS" as the text has; the others stay 0.
CommentDate ParseCommentDate(std::u16string_view text);

std::u16string FormatCommentDate(const CommentDate& date, int language_id);
// The same without the time.
std::u16string FormatCommentDay(const CommentDate& date, int language_id);

}  // namespace summary
