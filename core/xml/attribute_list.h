#pragma once

#include <cstdint>
#include <span>

#include "core/allocator_string.h"
#include "core/array.h"

struct CXML_Attribute {
  CKW_AllocatorString prefix;  // bytes
  CKW_AllocatorString name;    // bytes
  CKW_AllocatorString value;   // UTF-16, references decoded
};

// An element's attributes in document order. An empty prefix in a query matches any prefix.
class CXML_AttrList {
 public:
  CXML_AttrList() = default;
  CXML_AttrList(const CXML_AttrList&) = delete;
  CXML_AttrList& operator=(const CXML_AttrList&) = delete;
  ~CXML_AttrList() { RemoveAll(); }

  int32_t GetCount() const { return list_ ? list_->GetSize() : 0; }
  // Null for an index outside the list.
  const CXML_Attribute* GetAt(int32_t index) const {
    return list_ ? list_->GetDataPtr(index) : nullptr;
  }
  std::span<const CXML_Attribute> All() const {
    return {GetAt(0), static_cast<size_t>(GetCount())};
  }
  // The value, or null.
  const CKW_AllocatorString* Lookup(CKW_ByteStringView prefix, CKW_ByteStringView name) const;

  // Replaces the value that Lookup finds, or appends; changes nothing when memory runs out. The
  // list keeps the allocator of its first attribute until RemoveAll.
  bool SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name, CKW_WideStringView value,
                IKW_Allocator* allocator);
  void RemoveAll();

 private:
  CXML_Attribute* Find(CKW_ByteStringView prefix, CKW_ByteStringView name) const;

  // Null until the first attribute.
  CKW_Array<CXML_Attribute>* list_ = nullptr;
};

// Splits at the first ':'. Without one `prefix` is left as it is; an empty view changes neither.
void KW_SplitQualifiedName(CKW_ByteStringView qualified_name, CKW_ByteStringView& prefix,
                           CKW_ByteStringView& name);
