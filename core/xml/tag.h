#pragma once

#include <cstdint>

#include "core/memory.h"
#include "core/string_view.h"

// An element's prefix and name. Most are short and need no block of their own; for the others the
// owner passes the same allocator to every call, and calls Release.
class CXML_Tag {
 public:
  // Changes nothing when memory runs out.
  bool Assign(CKW_ByteStringView prefix, CKW_ByteStringView name, IKW_Allocator* allocator);
  void Release(IKW_Allocator* allocator);

  CKW_ByteStringView GetPrefix() const { return {Text(), prefix_length_}; }
  CKW_ByteStringView GetName() const { return {Text() + prefix_length_, length_ - prefix_length_}; }

 private:
  static constexpr int32_t kInPlaceCapacity = 16;

  bool IsInPlace() const { return length_ <= kInPlaceCapacity; }
  const char* Text() const { return IsInPlace() ? in_place_ : block_; }

  int32_t prefix_length_ = 0;
  // Of the prefix and the name together.
  int32_t length_ = 0;
  union {
    char in_place_[kInPlaceCapacity] = {};
    char* block_;
  };
};
