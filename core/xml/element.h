#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "core/array.h"
#include "core/wide_string.h"
#include "core/xml/attribute_list.h"
#include "core/xml/tag.h"

class CXML_ElementNode;

// The head of a block in which the text follows.
struct CXML_TextNode {
  int32_t length;
  bool is_cdata;

  CKW_WideStringView GetText() const {
    return {reinterpret_cast<const KW_WChar*>(this + 1), length};
  }
};

// One child of an element: exactly one of the two is set.
struct CXML_Child {
  CXML_ElementNode* element;
  CXML_TextNode* text;
};

// An XML element, which owns its attributes and children through its allocator. Names are UTF-8;
// values and texts are UTF-16. Members that add something return false or null, and change nothing,
// when memory runs out.
class CXML_ElementNode final : public CKW_Object {
 public:
  // Reads the root element of UTF-8 text, forgivingly (see CXML_Reader); null when there is none.
  // `keep_whitespace` keeps the white space at the end of texts. `parsed_length` receives the
  // position after the root.
  static std::unique_ptr<CXML_ElementNode> ParseBuffer(const void* data, int32_t size,
                                                       bool keep_whitespace = false,
                                                       int32_t* parsed_length = nullptr,
                                                       IKW_Allocator* allocator = nullptr);
  // An element in the allocator's memory.
  static std::unique_ptr<CXML_ElementNode> Create(CKW_ByteStringView prefix,
                                                  CKW_ByteStringView name,
                                                  IKW_Allocator* allocator = nullptr);

  // For an element on the stack or in another object; use Create for one on the heap.
  explicit CXML_ElementNode(IKW_Allocator* allocator = nullptr) : children_(allocator) {}
  ~CXML_ElementNode() { Clear(); }
  // Deleting an element returns its memory to its own allocator.
  static void operator delete(CXML_ElementNode* element, std::destroying_delete_t);
  static void* operator new(size_t) = delete;

  IKW_Allocator* GetAllocator() const { return children_.GetAllocator(); }
  CXML_ElementNode* GetParent() const { return parent_; }
  CKW_ByteStringView GetPrefix() const { return tag_.GetPrefix(); }
  CKW_ByteStringView GetLocalName() const { return tag_.GetName(); }
  // "prefix:name" when `qualified` and there is a prefix, else the name.
  CKW_ByteString GetName(bool qualified = false) const;
  bool SetTag(CKW_ByteStringView prefix, CKW_ByteStringView name) {
    return tag_.Assign(prefix, name, GetAllocator());
  }

  // A name without a prefix matches an attribute with any prefix. Outputs are set only when the
  // attribute exists.
  const CXML_AttrList& GetAttributes() const { return attributes_; }
  bool HasAttribute(CKW_ByteStringView qualified_name) const;
  CKW_WideString GetAttribute(CKW_ByteStringView qualified_name) const;
  bool GetAttribute(CKW_ByteStringView qualified_name, CKW_WideString& value) const;
  bool GetAttribute(CKW_ByteStringView prefix, CKW_ByteStringView name,
                    CKW_WideString& value) const;
  void GetAttributeAt(int32_t index, CKW_ByteString& prefix, CKW_ByteString& name,
                      CKW_WideString& value) const;
  bool SetAttribute(CKW_ByteStringView qualified_name, CKW_WideStringView value);
  bool SetAttribute(CKW_ByteStringView prefix, CKW_ByteStringView name, CKW_WideStringView value);
  // Replaces all of them; the builder has the element's allocator.
  bool SetAttributes(const CXML_AttrList::Builder& builder) { return attributes_.Assign(builder); }

  // Children are elements and texts together, in document order.
  std::span<const CXML_Child> GetChildren() const { return children_.span(); }
  int32_t GetChildCount() const { return children_.GetSize(); }
  // Null or empty for a child of the other kind and for an index outside the children.
  CXML_ElementNode* GetChildElementAt(int32_t index) const;
  CKW_WideString GetTextAt(int32_t index) const;
  // The n-th child element of that name, from 0; an empty prefix matches any.
  CXML_ElementNode* FindChildElement(CKW_ByteStringView prefix, CKW_ByteStringView name,
                                     int32_t n = 0) const;

  // Both return the appended child.
  CXML_ElementNode* AppendChild(std::unique_ptr<CXML_ElementNode> child);
  CXML_ElementNode* AppendElement(CKW_ByteStringView qualified_name);
  bool AppendText(CKW_WideStringView text, bool is_cdata = false);

  void DeleteChildren();
  // Drops the tag, the attributes and the children.
  void Clear();

  // The subtree as UTF-8 without a declaration; empty when memory runs out.
  CKW_ByteString ToXmlText() const;

 private:
  bool AddChild(CXML_Child child);

  CXML_ElementNode* parent_ = nullptr;
  CXML_Tag tag_;
  CXML_AttrList attributes_;
  CKW_Array<CXML_Child> children_;
};
