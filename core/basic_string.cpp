/*
 * Implements strings that share a reference-counted block and copy it before a change. Assignment
 * adds an owner where it can; edits first make sure that the block is their own and then set
 * length and terminator together in SetLength. Reallocate and ConcatCopy fill a new block before
 * Adopt replaces the old one, because the source text often lies in the old one. Edits that run
 * out of memory leave the string as it was, whereas AssignCopy empties it.
 */
#include "core/basic_string.h"

#include <algorithm>

#include "core/string_format.h"
#include "core/wide_string.h"

namespace {

template <class Char>
KW_StringData* NewBlock(int32_t length) {
  // `length` leaves out the terminator, for which GetBuffer and Reallocate count on one more
  // place.
  return sizeof(Char) == 1 ? KW_AllocByteStringData(length) : KW_AllocWideStringData(length);
}

}  // namespace

template <class String, class Char>
auto CKW_BasicString<String, Char>::operator=(const CKW_BasicString& other) -> CKW_BasicString& {
  if (data_ == other.data_) return *this;
  // A negative count, on either side, marks a block that is not to be shared, so the text is
  // copied.
  if (!other.data_ || other.data_->references < 0 || (data_ && data_->references < 0)) {
    Assign(other);
  } else {
    ++other.data_->references;
    Adopt(other.data_);
  }
  return *this;
}

template <class String, class Char>
String CKW_BasicString<String, Char>::Left(int32_t count) const {
  return Mid(0, count);
}

template <class String, class Char>
String CKW_BasicString<String, Char>::Right(int32_t count) const {
  // Right(2) of a text of 6 is Mid(4); counts beyond the length give the whole text.
  return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

template <class String, class Char>
String CKW_BasicString<String, Char>::Mid(int32_t first, int32_t count) const {
  // Bounds are cut to the text, not moved: Mid(-2, 3) takes the first 3 characters. Should memory
  // run out, the slice stays empty.
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  if (count == GetLength()) return Self();
  String slice;
  AllocCopy(slice, count, first, 0);
  return slice;
}

template <class String, class Char>
int32_t CKW_BasicString<String, Char>::Find(Char c, int32_t start) const {
  return start < 0 ? -1 : IndexOrNone(View().find(c, start));
}

template <class String, class Char>
int32_t CKW_BasicString<String, Char>::ReverseFind(Char c) const {
  return IndexOrNone(View().rfind(c));
}

template <class String, class Char>
void CKW_BasicString<String, Char>::SetAt(int32_t index, Char c) {
  if (index >= 0 && index < GetLength() && CopyBeforeWrite()) Characters()[index] = c;
}

template <class String, class Char>
int32_t CKW_BasicString<String, Char>::Insert(int32_t index, Char c) {
  index = std::clamp(index, 0, GetLength());
  // Appended, then rotated into place: 'c' put at 2 in "abd" gives "abdc" and then "abcd".
  if (!ConcatInPlace(1, &c)) return 0;
  Char* const last = Characters() + GetLength() - 1;
  std::rotate(Characters() + index, last, last + 1);
  return GetLength();
}

template <class String, class Char>
int32_t CKW_BasicString<String, Char>::Delete(int32_t index, int32_t count) {
  const int32_t length = GetLength();
  index = std::clamp(index, 0, length);
  count = std::clamp(count, 0, length - index);
  if (count > 0 && CopyBeforeWrite()) {
    std::copy(Characters() + index + count, Characters() + length, Characters() + index);
    SetLength(length - count);
  }
  return GetLength();
}

template <class String, class Char>
int32_t CKW_BasicString<String, Char>::Remove(Char c) {
  // Searching first spares a shared block the copy when there is nothing to remove.
  if (Find(c) < 0 || !CopyBeforeWrite()) return 0;
  Char* const old_end = Characters() + GetLength();
  const auto removed = static_cast<int32_t>(old_end - std::remove(Characters(), old_end, c));
  SetLength(GetLength() - removed);
  return removed;
}

template <class String, class Char>
void CKW_BasicString<String, Char>::MakeLower() {
  if (IsEmpty() || !CopyBeforeWrite()) return;
  std::transform(begin(), end(), Characters(), ToLowerAscii<Char>);
}

template <class String, class Char>
void CKW_BasicString<String, Char>::TrimLeft(TextView set) {
  const int32_t first_kept = IndexOrNone(View().find_first_not_of(set.View()));
  // A negative index means that every character is in `set`, or that there are none.
  Delete(0, first_kept < 0 ? GetLength() : first_kept);
}

template <class String, class Char>
void CKW_BasicString<String, Char>::TrimRight(TextView set) {
  Delete(TextView(*this).WithoutTrailing(set).GetLength(), GetLength());
}

template <class String, class Char>
void CKW_BasicString<String, Char>::Format(const Char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(format, arguments);
  va_end(arguments);
}

template <class String, class Char>
void CKW_BasicString<String, Char>::FormatV(const Char* format, va_list arguments) {
  // The result is complete before it is assigned, so the arguments may point into this string.
  Self() = KW_FormatV(format, arguments);
}

template <class String, class Char>
Char* CKW_BasicString<String, Char>::GetBuffer(int32_t minimum) {
  // The text is kept, but the length is not updated; ReleaseBuffer does that once the caller has
  // written.
  if (!CanWriteInPlace(minimum) && !Reallocate(std::max(minimum, GetLength()), View())) {
    return nullptr;
  }
  // Lets a caller fill the whole buffer and still find it terminated.
  Characters()[data_->capacity] = 0;
  return Characters();
}

template <class String, class Char>
void CKW_BasicString<String, Char>::ReleaseBuffer(int32_t length) {
  if (!data_) return;
  // A negative length means up to the first terminator, and the capacity bounds both cases: with 8
  // places, a length of 20 gives 8.
  const StdView buffer(Characters(), data_->capacity);
  const StdView text = buffer.substr(0, length < 0 ? buffer.find(Char{}) : length);
  AssignCopy(static_cast<int32_t>(text.size()), text.data());
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::CopyBeforeWrite() {
  if (!data_ || data_->references <= 1) return true;
  return IsEmpty() ? AllocBeforeWrite(0) : Reallocate(GetLength(), View());
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::AllocBeforeWrite(int32_t length) {
  if (CanWriteInPlace(length)) return true;
  // The old text is given up here, so this suits only callers that overwrite it.
  Adopt(NewBlock<Char>(length));
  return data_ || length <= 0;
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::AssignCopy(int32_t length, const Char* source) {
  if (length <= 0 || !source) {
    Empty();
    return true;
  }
  if (CanWriteInPlace(length)) {
    // A part of this string may be assigned to it, so the ranges may overlap.
    if (source != Characters()) std::char_traits<Char>::move(Characters(), source, length);
    SetLength(length);
    return true;
  }
  if (Reallocate(length, StdView(source, length))) return true;
  Empty();
  return false;
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::ConcatCopy(int32_t first_length, const Char* first,
                                               int32_t second_length, const Char* second) {
  const std::optional<int32_t> total = CheckedSum<int32_t>(first_length, second_length);
  if (!total) return false;
  KW_StringData* block = NewBlock<Char>(*total);
  if (block) {
    // `first` may be this string's own text, so Adopt must wait until both parts are copied.
    std::copy_n(second, second_length, std::copy_n(first, first_length, block->Characters<Char>()));
  } else if (*total > 0) {
    return false;
  }
  Adopt(block);
  return true;
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::ConcatInPlace(int32_t length, const Char* source) {
  if (length <= 0 || !source) return true;
  const int32_t old_length = GetLength();
  const std::optional<int32_t> total = CheckedSum<int32_t>(old_length, length);
  if (!total) return false;
  if (!CanWriteInPlace(*total)) return ConcatCopy(old_length, c_str(), length, source);
  std::char_traits<Char>::move(Characters() + old_length, source, length);
  SetLength(*total);
  return true;
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::AllocCopy(String& target, int32_t count, int32_t index,
                                              int32_t extra) const {
  const std::optional<int32_t> capacity = CheckedSum<int32_t>(count, extra);
  // A range outside the text fails here instead of being clamped as in Mid. With count 3 and extra
  // 5, the target is given a capacity of 8 and a length of 3.
  if (!capacity || !RangeFits(index, count, GetLength())) return false;
  return *capacity == 0 || target.Reallocate(*capacity, View().substr(index, count));
}

template <class String, class Char>
bool CKW_BasicString<String, Char>::Reallocate(int32_t capacity, StdView text) {
  KW_StringData* block = NewBlock<Char>(capacity);
  if (!block) return false;
  *std::copy(text.begin(), text.end(), block->Characters<Char>()) = 0;
  block->length = static_cast<int32_t>(text.size());
  Adopt(block);
  return true;
}

template <class String, class Char>
void CKW_BasicString<String, Char>::SetLength(int32_t length) {
  // Needs a block that is not shared and has room for `length`; 0 hands over to Empty instead.
  if (length == 0) return Empty();
  data_->length = length;
  Characters()[length] = 0;
}

// The definitions above are in no header, so users of the template link to these two
// instantiations.
template class CKW_BasicString<CKW_ByteString, char>;
template class CKW_BasicString<CKW_WideString, KW_WChar>;
