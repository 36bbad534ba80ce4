/*
 * Builds, searches and frees the element tree. Attributes and text blocks come from the allocator
 * that children_ holds, and an appended element is owned by its parent's child array. Adding a
 * child allocates first and links last, so a failure leaves the tree as it was. Qualified names
 * are split here before the attribute list does the search, while parsing and writing are left to
 * CXML_Reader and XML_WriteElement.
 */
#include "core/xml/element.h"

#include <algorithm>

#include "core/xml/reader.h"
#include "core/xml/writer.h"

namespace {

// Keeps views into the given text, which must outlive it. "a:b" gives "a" and "b"; for a plain "b"
// the prefix stays empty, which matches any prefix in a lookup.
struct QualifiedName {
  explicit QualifiedName(CKW_ByteStringView text) { KW_SplitQualifiedName(text, prefix, name); }

  CKW_ByteStringView prefix;
  CKW_ByteStringView name;
};

CXML_TextNode* NewTextNode(CKW_WideStringView text, bool is_cdata, IKW_Allocator* allocator) {
  // Head and characters share one allocation, with the text right after the head, where GetText
  // expects it. A total too large for size_t ends in null, like a failed allocation.
  const std::optional<size_t> size = CheckedSum(sizeof(CXML_TextNode), text.Bytes().size());
  void* memory = size ? KW_AllocFrom(*size, allocator) : nullptr;
  if (!memory) return nullptr;
  auto* node = ::new (memory) CXML_TextNode{text.GetLength(), is_cdata};
  std::copy(text.begin(), text.end(), reinterpret_cast<KW_WChar*>(node + 1));
  return node;
}

}  // namespace

std::unique_ptr<CXML_ElementNode> CXML_ElementNode::ParseBuffer(const void* data, int32_t size,
                                                                bool keep_whitespace,
                                                                int32_t* parsed_length,
                                                                IKW_Allocator* allocator) {
  CXML_Reader reader(allocator);
  if (!reader.InitFromBuffer(data, size)) return nullptr;
  return reader.ReadRoot(keep_whitespace, parsed_length);
}

std::unique_ptr<CXML_ElementNode> CXML_ElementNode::Create(CKW_ByteStringView prefix,
                                                           CKW_ByteStringView name,
                                                           IKW_Allocator* allocator) {
  std::unique_ptr<CXML_ElementNode> element(KW_NewFrom<CXML_ElementNode>(allocator, allocator));
  if (!element || !element->SetTag(prefix, name)) return nullptr;
  return element;
}

void CXML_ElementNode::operator delete(CXML_ElementNode* element, std::destroying_delete_t) {
  // The element is still intact in a destroying delete, so its allocator can be read before the
  // destructor runs. The check covers null, which DeleteChildren passes for text children.
  if (element) KW_DeleteFrom(element->GetAllocator(), element);
}

CKW_ByteString CXML_ElementNode::GetName(bool qualified) const {
  if (!qualified || GetPrefix().IsEmpty()) return GetLocalName();
  const CKW_ByteString head(GetPrefix(), ":");
  // With its colon the head is empty only when memory ran out. The result is then empty rather
  // than the bare local name, which would look like that of an unprefixed element.
  return head.IsEmpty() ? head : CKW_ByteString(head, GetLocalName());
}

bool CXML_ElementNode::HasAttribute(CKW_ByteStringView qualified_name) const {
  const QualifiedName parts(qualified_name);
  return attributes_.Lookup(parts.prefix, parts.name).has_value();
}

CKW_WideString CXML_ElementNode::GetAttribute(CKW_ByteStringView qualified_name) const {
  CKW_WideString value;
  GetAttribute(qualified_name, value);
  return value;
}

bool CXML_ElementNode::GetAttribute(CKW_ByteStringView qualified_name,
                                    CKW_WideString& value) const {
  const QualifiedName parts(qualified_name);
  return GetAttribute(parts.prefix, parts.name, value);
}

bool CXML_ElementNode::GetAttribute(CKW_ByteStringView prefix, CKW_ByteStringView name,
                                    CKW_WideString& value) const {
  const std::optional<CKW_WideStringView> found = attributes_.Lookup(prefix, name);
  // A miss leaves the caller's value alone, so a default set beforehand survives.
  if (found) value = *found;
  return found.has_value();
}

void CXML_ElementNode::GetAttributeAt(int32_t index, CKW_ByteString& prefix, CKW_ByteString& name,
                                      CKW_WideString& value) const {
  const std::optional<CXML_Attribute> attribute = attributes_.GetAt(index);
  if (!attribute) return;
  prefix = attribute->prefix;
  name = attribute->name;
  value = attribute->value;
}

bool CXML_ElementNode::SetAttribute(CKW_ByteStringView qualified_name, CKW_WideStringView value) {
  const QualifiedName parts(qualified_name);
  return SetAttribute(parts.prefix, parts.name, value);
}

bool CXML_ElementNode::SetAttribute(CKW_ByteStringView prefix, CKW_ByteStringView name,
                                    CKW_WideStringView value) {
  return attributes_.SetValue(prefix, name, value, GetAllocator());
}

CXML_ElementNode* CXML_ElementNode::GetChildElementAt(int32_t index) const {
  const CXML_Child* child = children_.GetDataPtr(index);
  return child ? child->element : nullptr;
}

CKW_WideString CXML_ElementNode::GetTextAt(int32_t index) const {
  const CXML_Child* child = children_.GetDataPtr(index);
  return child && child->text ? child->text->GetText() : CKW_WideStringView();
}

CXML_ElementNode* CXML_ElementNode::FindChildElement(CKW_ByteStringView prefix,
                                                     CKW_ByteStringView name, int32_t n) const {
  if (n < 0) return nullptr;
  for (const CXML_Child& child : children_) {
    if (!child.element || child.element->GetLocalName() != name) continue;
    if (!prefix.IsEmpty() && child.element->GetPrefix() != prefix) continue;
    // Only matches count down: among children a, b, a with n = 1 the first a lowers n to 0 and the
    // second is returned.
    if (n-- == 0) return child.element;
  }
  return nullptr;
}

CXML_ElementNode* CXML_ElementNode::AppendChild(std::unique_ptr<CXML_ElementNode> child) {
  // Ownership moves only after the array has taken the pointer; until then a failure deletes the
  // child with its unique_ptr.
  if (!child || !AddChild({.element = child.get(), .text = nullptr})) return nullptr;
  child->parent_ = this;
  return child.release();
}

CXML_ElementNode* CXML_ElementNode::AppendElement(CKW_ByteStringView qualified_name) {
  const QualifiedName parts(qualified_name);
  return AppendChild(Create(parts.prefix, parts.name, GetAllocator()));
}

bool CXML_ElementNode::AppendText(CKW_WideStringView text, bool is_cdata) {
  CXML_TextNode* node = NewTextNode(text, is_cdata, GetAllocator());
  if (node && AddChild({.element = nullptr, .text = node})) return true;
  KW_FreeFrom(node, GetAllocator());
  return false;
}

bool CXML_ElementNode::AddChild(CXML_Child child) {
  // Grows by half. The array's automatic step has a limit, with which a heap that moves blocks to
  // enlarge them would take quadratic time over a long run of siblings.
  const int32_t count = children_.GetSize();
  if (!children_.SetSize(count + 1, count / 2)) return false;
  children_[count] = child;
  return true;
}

void CXML_ElementNode::DeleteChildren() {
  for (const CXML_Child& child : children_) {
    // Runs the child's destructor and so this method again, one level of calls per level of the
    // tree.
    delete child.element;
    KW_FreeFrom(child.text, GetAllocator());
  }
  children_.RemoveAll();
}

void CXML_ElementNode::Clear() {
  // The destructor comes here too, while children_, which holds the allocator, still exists.
  // parent_ stays, so a cleared child remains in its parent.
  tag_.Release(GetAllocator());
  attributes_.RemoveAll();
  DeleteChildren();
}

CKW_ByteString CXML_ElementNode::ToXmlText() const {
  CKW_ByteTextBuffer buffer(GetAllocator());
  // A failed write gives an empty string rather than the part already in the buffer.
  return XML_WriteElement(buffer, *this, nullptr) ? buffer.GetByteString() : CKW_ByteStringView();
}
