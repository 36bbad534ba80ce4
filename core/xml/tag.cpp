/*
 * Keeps prefix and name back to back in one run of characters, inside the tag up to 16 characters
 * and in an allocated block beyond that.
 */
#include "core/xml/tag.h"

#include <algorithm>

bool CXML_Tag::Assign(CKW_ByteStringView prefix, CKW_ByteStringView name,
                      IKW_Allocator* allocator) {
  const std::optional<int32_t> length = CheckedSum<int32_t>(prefix.GetLength(), name.GetLength());
  if (!length) return false;

  // Made apart, because the views may point into this tag.
  CXML_Tag tag;
  tag.prefix_length_ = prefix.GetLength();
  tag.length_ = *length;
  char* text = tag.in_place_;
  // IsInPlace goes by length_, so both lengths have to be set before this test.
  if (!tag.IsInPlace()) text = tag.block_ = static_cast<char*>(KW_AllocFrom(*length, allocator));
  if (!text) return false;
  std::copy(name.begin(), name.end(), std::copy(prefix.begin(), prefix.end(), text));
  std::exchange(*this, tag).Release(allocator);
  return true;
}

void CXML_Tag::Release(IKW_Allocator* allocator) {
  if (!IsInPlace()) KW_FreeFrom(block_, allocator);
  *this = {};
}
