#pragma once

#include <cstdint>
#include <optional>

#include "core/text_buffer.h"

// Views into an attribute list, valid until the list changes.
struct CXML_Attribute {
  CKW_ByteStringView prefix;
  CKW_ByteStringView name;
  // References are decoded.
  CKW_WideStringView value;
};

// An element's attributes in document order. An empty prefix in a query matches any prefix.
//
// The whole list is one block, replaced on every change: allocating each string by itself takes
// several times as long as parsing it.
class CXML_AttrList {
 public:
  class Builder;

  CXML_AttrList() = default;
  CXML_AttrList(const CXML_AttrList&) = delete;
  CXML_AttrList& operator=(const CXML_AttrList&) = delete;
  ~CXML_AttrList() { RemoveAll(); }

  int32_t GetCount() const { return block_ ? block_->count : 0; }
  std::optional<CXML_Attribute> GetAt(int32_t index) const;
  std::optional<CKW_WideStringView> Lookup(CKW_ByteStringView prefix,
                                           CKW_ByteStringView name) const;

  // Replaces the value that Lookup finds, or appends. Changes nothing when memory runs out.
  bool SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name, CKW_WideStringView value,
                IKW_Allocator* allocator);
  // Starts afresh, in the builder's allocator, as if by SetValue for each of the builder's
  // attributes in turn; likewise all or nothing.
  bool Assign(const Builder& builder);
  void RemoveAll();

 private:
  // Where an attribute's strings end among the names and the values. Each starts where the one
  // before it ends.
  struct Entry {
    int32_t prefix_end;
    int32_t name_end;
    int32_t value_end;
  };

  // The parts of a list, wherever they are kept.
  struct Contents {
    int32_t count = 0;
    const Entry* entries = nullptr;
    const KW_WChar* values = nullptr;
    const char* names = nullptr;

    CXML_Attribute operator[](int32_t index) const;
    // False only when all the names differ.
    bool MayRepeatAName() const;
  };

  // Followed by at least one entry, then the values and the names.
  struct Block {
    IKW_Allocator* allocator;
    int32_t count;
  };

  // Takes the builder's attributes as they are.
  bool Store(const Builder& builder);
  Contents GetContents() const;

  Block* block_ = nullptr;
};

// Collects attributes in growable buffers, which Clear keeps for the next element.
class CXML_AttrList::Builder {
 public:
  explicit Builder(IKW_Allocator* allocator)
      : entries_(allocator), values_(allocator), names_(allocator) {}

  // A name may be repeated. Changes nothing when memory runs out.
  bool Append(const CXML_Attribute& attribute);
  void Clear();

 private:
  friend class CXML_AttrList;

  IKW_Allocator* GetAllocator() const { return entries_.GetAllocator(); }
  // Appends the attributes without their repeats, each with the value of its last repeat.
  bool AppendMerged(const Contents& all);
  Contents GetContents() const;

  CKW_BinaryBuffer entries_;
  CKW_WideTextBuffer values_;
  CKW_ByteTextBuffer names_;
};

// Splits at the first ':'. Without one `prefix` is left as it is; an empty view changes neither.
void KW_SplitQualifiedName(CKW_ByteStringView qualified_name, CKW_ByteStringView& prefix,
                           CKW_ByteStringView& name);
