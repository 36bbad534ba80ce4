/*
 * Replaces a text by building its copy first and freeing the old block afterwards; an empty text
 * or a failed allocation leaves a null pointer and length 0. Both public assignments go through
 * the one template.
 */
#include "core/allocator_string.h"

#include <algorithm>

template <class Char>
int32_t CKW_AllocatorString::Assign(CKW_StringView<Char> text, IKW_Allocator* allocator) {
  Char* copy = nullptr;
  // One unit more for the terminator; a size that overflows is handled like a lack of memory.
  const std::optional<size_t> size = CheckedProduct(text.View().size() + 1, sizeof(Char));
  if (size && !text.IsEmpty()) copy = static_cast<Char*>(KW_AllocFrom(*size, allocator));
  if (copy) *std::copy(text.begin(), text.end(), copy) = 0;

  // Released last, because `text` may be the old contents.
  KW_FreeFrom(data_, allocator);
  data_ = copy;
  length_ = copy ? text.GetLength() : 0;
  return length_;
}

int32_t CKW_AllocatorString::AssignBytes(CKW_ByteStringView text, IKW_Allocator* allocator) {
  return Assign(text, allocator);
}

int32_t CKW_AllocatorString::AssignWide(CKW_WideStringView text, IKW_Allocator* allocator) {
  return Assign(text, allocator);
}

void CKW_AllocatorString::Release(IKW_Allocator* allocator) {
  KW_FreeFrom(data_, allocator);
  *this = {};
}

void CKW_AllocatorString::TrimRight(CKW_WideStringView set) {
  if (!data_) return;
  // Shortened in place: the block keeps its size.
  length_ = AsWide().WithoutTrailing(set).GetLength();
  static_cast<KW_WChar*>(data_)[length_] = 0;
}
