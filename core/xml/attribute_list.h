#pragma once

#include <cstdint>
#include <optional>
#include <span>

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
  // Takes a copy of what has been built, in the builder's allocator; likewise all or nothing.
  bool Assign(const Builder& builder);
  void RemoveAll();

 private:
  // Where an attribute's strings lie among the names and the values. The name follows the prefix.
  struct Entry {
    int32_t prefix_start;
    int32_t name_start;
    int32_t name_end;
    int32_t value_start;
    int32_t value_end;
  };

  // The parts of a list, wherever they are kept.
  struct Contents {
    std::span<Entry> entries;
    const KW_WChar* values = nullptr;
    const char* names = nullptr;

    CXML_Attribute Resolve(const Entry& entry) const;
    Entry* Find(CKW_ByteStringView prefix, CKW_ByteStringView name) const;
  };

  // Followed by the entries, the values and the names.
  struct Block {
    IKW_Allocator* allocator;
    int32_t count;
    int32_t value_units;
  };

  Contents GetContents() const;

  Block* block_ = nullptr;
};

// Collects attributes in growable buffers, which Clear keeps for the next element.
class CXML_AttrList::Builder {
 public:
  explicit Builder(IKW_Allocator* allocator)
      : entries_(allocator), values_(allocator), names_(allocator) {}

  // As SetValue of the list.
  bool SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name, CKW_WideStringView value);
  void Clear();

 private:
  friend class CXML_AttrList;

  bool Append(const CXML_Attribute& attribute);
  bool StoreValue(CKW_WideStringView value, Entry& entry);
  Contents GetContents() const;

  CKW_BinaryBuffer entries_;
  CKW_WideTextBuffer values_;
  CKW_ByteTextBuffer names_;
};

// Splits at the first ':'. Without one `prefix` is left as it is; an empty view changes neither.
void KW_SplitQualifiedName(CKW_ByteStringView qualified_name, CKW_ByteStringView& prefix,
                           CKW_ByteStringView& name);
