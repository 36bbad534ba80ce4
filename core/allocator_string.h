#pragma once

#include <cstdint>

#include "core/memory.h"
#include "core/string_view.h"

// A terminated text, bytes or UTF-16, in an allocator's memory. To stay small it keeps neither the
// allocator nor the kind: its owner passes the same allocator to every call, reads the kind it
// stored, and calls Release.
class CKW_AllocatorString {
 public:
  // Return the new length. When memory runs out that is 0 and the string is empty.
  int32_t AssignBytes(CKW_ByteStringView text, IKW_Allocator* allocator);
  int32_t AssignWide(CKW_WideStringView text, IKW_Allocator* allocator);
  void Release(IKW_Allocator* allocator);
  // For wide contents: cuts the trailing units that occur in `set`.
  void TrimRight(CKW_WideStringView set);

  int32_t GetLength() const { return length_; }
  bool IsEmpty() const { return length_ == 0; }
  CKW_ByteStringView AsBytes() const { return {static_cast<const char*>(data_), length_}; }
  CKW_WideStringView AsWide() const { return {static_cast<const KW_WChar*>(data_), length_}; }

 private:
  template <class Char>
  int32_t Assign(CKW_StringView<Char> text, IKW_Allocator* allocator);

  void* data_ = nullptr;
  int32_t length_ = 0;
};
