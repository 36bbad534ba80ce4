#include "plugins/summary/comment_date.h"

#include "plugins/summary/ascii.h"

namespace summary {
namespace {

enum Language {
  kTraditionalChinese = 49008,
  kDutch = 49010,
  kFrench = 49014,
  kGerman = 49016,
  kItalian = 49018,
  kKorean = 49019,
  kJapanese = 49033,
  kHongKongChinese = 49037,
};

// Y is the year; M, D, H, N and S are month, day, hour, minute and second in two digits, and in
// lower case without padding. I is the hour of the half day, P "am" or "pm", and * the day pattern.
struct DateStyle {
  std::string_view day;
  std::string_view full;
};

DateStyle StyleOf(int language_id) {
  switch (language_id) {
    case kTraditionalChinese:
    case kKorean:
    case kJapanese:
      return {"Y-M-D", "* I:N:S P"};
    case kDutch:
      return {"d-m-Y", "h:N:S *"};
    case kFrench:
    case kGerman:
      return {"D-M-Y", "* H:N:S "};
    case kItalian:
      return {"D/M/Y", "* H:N:S "};
    case kHongKongChinese:
      return {"d/m/Y", "* h:N:S"};
    default:
      return {"Y-M-D", "* H:N:S"};
  }
}

std::u16string Padded(int number, size_t digits) {
  const std::u16string text = IntToText(number);
  return std::u16string(digits - std::min(digits, text.size()), u'0') + text;
}

std::u16string Expand(std::string_view pattern, const CommentDate& date, const DateStyle& style) {
  constexpr int kNoon = 12;
  const bool morning = date.hour < kNoon;
  std::u16string text;
  for (const char symbol : pattern) {
    // clang-format off
    switch (symbol) {
      case '*': text += Expand(style.day, date, style); break;
      case 'Y': text += Padded(date.year, 4); break;
      case 'M': text += Padded(date.month, 2); break;
      case 'm': text += IntToText(date.month); break;
      case 'D': text += Padded(date.day, 2); break;
      case 'd': text += IntToText(date.day); break;
      case 'H': text += Padded(date.hour, 2); break;
      case 'h': text += IntToText(date.hour); break;
      case 'I': text += Padded(morning ? date.hour : date.hour - kNoon, 2); break;
      case 'N': text += Padded(date.minute, 2); break;
      case 'S': text += Padded(date.second, 2); break;
      case 'P': text += morning ? u"am" : u"pm"; break;
      default: text += static_cast<char16_t>(symbol);
    }
    // clang-format on
  }
  return text;
}

bool IsDigit(char16_t character) { return character >= u'0' && character <= u'9'; }

// Takes the next run of up to `digits` digits from the text; true when it had them all.
bool ReadField(std::u16string_view& text, int digits, int& field) {
  while (!text.empty() && !IsDigit(text.front())) text.remove_prefix(1);
  for (; digits > 0 && !text.empty() && IsDigit(text.front()); --digits) {
    field = field * 10 + (text.front() - u'0');
    text.remove_prefix(1);
  }
  return digits == 0;
}

}  // namespace

CommentDate ParseCommentDate(std::u16string_view text) {
  CommentDate date;
  if (!ReadField(text, 4, date.year)) return date;
  for (int* field : {&date.month, &date.day, &date.hour, &date.minute, &date.second}) {
    if (!ReadField(text, 2, *field)) break;
  }
  return date;
}

std::u16string FormatCommentDate(const CommentDate& date, int language_id) {
  const DateStyle style = StyleOf(language_id);
  return Expand(style.full, date, style);
}

std::u16string FormatCommentDay(const CommentDate& date, int language_id) {
  const DateStyle style = StyleOf(language_id);
  return Expand(style.day, date, style);
}

}  // namespace summary
