#include "core/xml/attribute_list.h"

namespace {

void Release(CXML_Attribute& attribute, IKW_Allocator* allocator) {
  attribute.prefix.Release(allocator);
  attribute.name.Release(allocator);
  attribute.value.Release(allocator);
}

}  // namespace

const CKW_AllocatorString* CXML_AttrList::Lookup(CKW_ByteStringView prefix,
                                                 CKW_ByteStringView name) const {
  const CXML_Attribute* attribute = Find(prefix, name);
  return attribute ? &attribute->value : nullptr;
}

bool CXML_AttrList::SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name,
                             CKW_WideStringView value, IKW_Allocator* allocator) {
  if (!list_) list_ = KW_NewFrom<CKW_Array<CXML_Attribute>>(allocator, allocator);
  if (!list_) return false;
  allocator = list_->GetAllocator();

  CXML_Attribute attribute;
  if (attribute.value.AssignWide(value, allocator) != value.GetLength()) return false;
  if (CXML_Attribute* existing = Find(prefix, name)) {
    std::exchange(existing->value, attribute.value).Release(allocator);
    return true;
  }
  const bool added = attribute.prefix.AssignBytes(prefix, allocator) == prefix.GetLength() &&
                     attribute.name.AssignBytes(name, allocator) == name.GetLength() &&
                     list_->Add(attribute);
  if (!added) Release(attribute, allocator);
  return added;
}

void CXML_AttrList::RemoveAll() {
  if (!list_) return;
  IKW_Allocator* allocator = list_->GetAllocator();
  for (CXML_Attribute& attribute : *list_) Release(attribute, allocator);
  KW_DeleteFrom(allocator, std::exchange(list_, nullptr));
}

CXML_Attribute* CXML_AttrList::Find(CKW_ByteStringView prefix, CKW_ByteStringView name) const {
  if (!list_) return nullptr;
  for (CXML_Attribute& attribute : *list_) {
    if (attribute.name.AsBytes() != name) continue;
    if (prefix.IsEmpty() || attribute.prefix.AsBytes() == prefix) return &attribute;
  }
  return nullptr;
}

void KW_SplitQualifiedName(CKW_ByteStringView qualified_name, CKW_ByteStringView& prefix,
                           CKW_ByteStringView& name) {
  const std::string_view text = qualified_name;
  if (const size_t colon = text.find(':'); colon != text.npos) {
    prefix = text.substr(0, colon);
    name = text.substr(colon + 1);
  } else if (!text.empty()) {
    name = text;
  }
}
