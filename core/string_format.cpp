#include "core/string_format.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/code_page.h"

namespace {

constexpr int32_t kMaxField = 0x20000;
constexpr int32_t kNoPrecision = -1;
constexpr std::string_view kFlags = "-+ #0";

enum class Size { kDefault, kByte, kShort, kLong, k64Bit, kPointer };

struct SizePrefix {
  std::string_view text;
  Size size;
};

// A prefix stands before the shorter ones that it starts with.
constexpr SizePrefix kSizePrefixes[] = {
    {"I64", Size::k64Bit}, {"I32", Size::kDefault}, {"I", Size::kPointer}, {"ll", Size::k64Bit},
    {"l", Size::kLong},    {"hh", Size::kByte},     {"h", Size::kShort},   {"z", Size::kPointer},
    {"F", Size::kDefault}, {"L", Size::kDefault},   {"N", Size::kDefault},
};

// What stands between a '%' and its conversion character.
struct Field {
  // Bit n is set for kFlags[n].
  uint32_t flags = 0;
  int32_t width = 0;
  int32_t precision = kNoPrecision;
  Size size = Size::kDefault;

  bool Has(char flag) const { return flags >> kFlags.find(flag) & 1; }
};

int32_t ConvertText(CKW_ByteStringView text, KW_WChar* output, int32_t capacity) {
  return KWCRT_BytesToWide(kAnsiCodePage, text, output, capacity);
}

int32_t ConvertText(CKW_WideStringView text, char* output, int32_t capacity) {
  return KWCRT_WideToBytes(kAnsiCodePage, text, output, capacity);
}

template <class Char>
int32_t ConvertText(CKW_StringView<Char> text, Char* output, int32_t) {
  if (output) std::copy(text.begin(), text.end(), output);
  return text.GetLength();
}

// One walk over a format and its arguments. Without a buffer it only measures; with one, that has
// room for the measured length and a terminator.
template <class Char>
class Formatter {
 public:
  Formatter(const Char* format, va_list arguments, Char* buffer, int32_t capacity)
      : format_(format), buffer_(buffer), capacity_(capacity) {
    va_copy(arguments_, arguments);
  }
  Formatter(const Formatter&) = delete;
  ~Formatter() { va_end(arguments_); }

  void Run() {
    while (*format_ != 0 && !complaint_) {
      if (Skip('%')) {
        WriteConversion();
      } else {
        Repeat(*format_++, 1);
      }
    }
  }

  int64_t GetLength() const { return length_; }
  // The text that replaces the whole result, or null.
  const char* GetComplaint() const { return complaint_; }

 private:
  bool Skip(char c) {
    if (*format_ != c) return false;
    ++format_;
    return true;
  }

  // The next character, or '?' when it is not ASCII and so has no meaning in a format.
  char PeekAscii() const {
    return static_cast<std::make_unsigned_t<Char>>(*format_) < 0x80 ? static_cast<char>(*format_)
                                                                    : '?';
  }

  // Saturates just above kMaxField.
  int32_t ReadNumber() {
    const bool negative = Skip('-');
    int32_t value = 0;
    for (; *format_ >= '0' && *format_ <= '9'; ++format_) {
      value = std::min(value * 10 + (*format_ - '0'), kMaxField + 1);
    }
    return negative ? -value : value;
  }

  Size ReadSize() {
    for (const SizePrefix& prefix : kSizePrefixes) {
      if (std::mismatch(prefix.text.begin(), prefix.text.end(), format_).first ==
          prefix.text.end()) {
        format_ += prefix.text.size();
        return prefix.size;
      }
    }
    return Size::kDefault;
  }

  bool CheckRange(int32_t value, const char* complaint) {
    if (value < 0 || value > kMaxField) complaint_ = complaint;
    return !complaint_;
  }

  bool ReadField(Field& field) {
    for (;; ++format_) {
      if (const size_t flag = kFlags.find(PeekAscii()); flag != kFlags.npos) {
        field.flags |= 1u << flag;
      } else if (*format_ == '*') {
        field.width = va_arg(arguments_, int);
      } else {
        break;
      }
    }
    if (field.width == 0) field.width = ReadNumber();
    if (!CheckRange(field.width, "Bad width")) return false;
    if (Skip('.')) {
      field.precision = Skip('*') ? va_arg(arguments_, int) : ReadNumber();
      if (!CheckRange(field.precision, "Bad precision")) return false;
    }
    field.size = ReadSize();
    return true;
  }

  void WriteConversion() {
    Field field;
    if (!ReadField(field) || *format_ == 0) return;
    const char conversion = PeekAscii();
    const Char literal = *format_++;
    switch (conversion) {
      case 'c':
      case 'C':
        return TakesWideText(field, conversion == 'c') ? WriteCharacter<KW_WChar>(field)
                                                       : WriteCharacter<char>(field);
      case 's':
      case 'S':
        return TakesWideText(field, conversion == 's') ? WriteString(field, KW_TEXT("(null)"))
                                                       : WriteString(field, "(null)");
      case 'd':
      case 'i':
        return WriteNumber(field, conversion, TakeInteger<std::make_signed_t>(field.size));
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        return WriteNumber(field, conversion, TakeInteger<std::make_unsigned_t>(field.size));
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G':
        return WriteNumber(field, conversion, va_arg(arguments_, double));
      case 'p':
        field.precision = 2 * sizeof(void*);
        return WriteNumber<unsigned long long>(
            field, 'X', reinterpret_cast<uintptr_t>(va_arg(arguments_, void*)));
      case 'n':
        // Never stored to: a format from a language file must not be able to write memory.
        static_cast<void>(va_arg(arguments_, void*));
        return;
      default:
        return Repeat(literal, 1);
    }
  }

  static bool TakesWideText(const Field& field, bool own_kind) {
    if (field.size == Size::kShort) return false;
    return field.size == Size::kLong || own_kind == std::same_as<Char, KW_WChar>;
  }

  template <template <class> class WithSign>
  WithSign<long long> TakeInteger(Size size) {
    switch (size) {
      case Size::kByte:
        return static_cast<WithSign<char>>(va_arg(arguments_, int));
      case Size::kShort:
        return static_cast<WithSign<short>>(va_arg(arguments_, int));
      case Size::kLong:
        return va_arg(arguments_, WithSign<long>);
      case Size::k64Bit:
        return va_arg(arguments_, WithSign<long long>);
      case Size::kPointer:
        return va_arg(arguments_, WithSign<size_t>);
      case Size::kDefault:
        break;
    }
    return va_arg(arguments_, WithSign<int>);
  }

  template <class Source>
  void WriteCharacter(const Field& field) {
    const auto c = static_cast<Source>(va_arg(arguments_, int));
    WritePadded(field, CKW_StringView<Source>(&c, 1));
  }

  template <class Source>
  void WriteString(const Field& field, const Source* text_for_null) {
    const Source* text = va_arg(arguments_, const Source*);
    WritePadded(field, CKW_StringView<Source>::UpToTerminator(text ? text : text_for_null,
                                                              field.precision));
  }

  template <class Source>
  void WritePadded(const Field& field, CKW_StringView<Source> text) {
    const int32_t length = ConvertText(text, static_cast<Char*>(nullptr), 0);
    const int32_t padding = std::max(field.width - length, 0);
    if (!field.Has('-')) Repeat(field.Has('0') ? '0' : ' ', padding);
    if (Char* output = Claim(length)) ConvertText(text, output, length);
    if (field.Has('-')) Repeat(' ', padding);
  }

  template <class Number>
  void WriteNumber(const Field& field, char conversion, Number value) {
    char format[sizeof "%-+ #0*.*lld"] = "%";
    char* end = std::ranges::copy_if(kFlags, format + 1, [&](char c) { return field.Has(c); }).out;
    const std::string_view middle = std::integral<Number> ? "*.*ll" : "*.*";
    *std::ranges::copy(middle, end).out = conversion;

    const int length = std::snprintf(nullptr, 0, format, field.width, field.precision, value);
    Char* output = Claim(std::max(length, 0));
    if (!output) return;
    // Printed as bytes at its final place, then widened from the back.
    char* bytes = reinterpret_cast<char*>(output);
    std::snprintf(bytes, length + 1, format, field.width, field.precision, value);
    for (int i = length - 1; i >= 0; --i) output[i] = static_cast<Char>(bytes[i]);
  }

  void Repeat(Char c, int32_t count) {
    if (Char* output = Claim(count)) std::fill_n(output, count, c);
  }

  // Where the next `count` characters go; null when nothing is to be written.
  Char* Claim(int32_t count) {
    length_ += count;
    return count > 0 && length_ <= capacity_ ? buffer_ + (length_ - count) : nullptr;
  }

  const Char* format_;
  va_list arguments_;
  Char* buffer_;
  int32_t capacity_;
  int64_t length_ = 0;
  const char* complaint_ = nullptr;
};

template <class String, class Char>
String Format(const Char* format, va_list arguments) {
  String result;
  if (!format) return result;
  Formatter<Char> measure(format, arguments, nullptr, 0);
  measure.Run();
  if (measure.GetComplaint()) {
    const std::string_view complaint = measure.GetComplaint();
    if (Char* buffer = result.GetBuffer(static_cast<int32_t>(complaint.size()))) {
      std::ranges::copy(complaint, buffer);
    }
  } else {
    const auto length = SaturatingCast<int32_t>(measure.GetLength());
    if (Char* buffer = result.GetBuffer(length)) {
      Formatter<Char>(format, arguments, buffer, length).Run();
    }
  }
  result.ReleaseBuffer();
  return result;
}

}  // namespace

CKW_ByteString KW_FormatV(const char* format, va_list arguments) {
  return Format<CKW_ByteString>(format, arguments);
}

CKW_WideString KW_FormatV(const KW_WChar* format, va_list arguments) {
  return Format<CKW_WideString>(format, arguments);
}
