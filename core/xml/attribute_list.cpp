#include "core/xml/attribute_list.h"

#include <algorithm>

inline CXML_Attribute CXML_AttrList::Contents::Resolve(const Entry& entry) const {
  return {.prefix = std::string_view(names + entry.prefix_start, names + entry.name_start),
          .name = std::string_view(names + entry.name_start, names + entry.name_end),
          .value = KW_StdWStringView(values + entry.value_start, values + entry.value_end)};
}

inline auto CXML_AttrList::Contents::Find(CKW_ByteStringView prefix, CKW_ByteStringView name) const
    -> Entry* {
  for (Entry& entry : entries) {
    if (entry.name_end - entry.name_start != name.GetLength()) continue;
    const CXML_Attribute attribute = Resolve(entry);
    if (attribute.name == name && (prefix.IsEmpty() || attribute.prefix == prefix)) return &entry;
  }
  return nullptr;
}

std::optional<CXML_Attribute> CXML_AttrList::GetAt(int32_t index) const {
  if (index < 0 || index >= GetCount()) return std::nullopt;
  const Contents contents = GetContents();
  return contents.Resolve(contents.entries[index]);
}

std::optional<CKW_WideStringView> CXML_AttrList::Lookup(CKW_ByteStringView prefix,
                                                        CKW_ByteStringView name) const {
  const Contents contents = GetContents();
  const Entry* entry = contents.Find(prefix, name);
  if (!entry) return std::nullopt;
  return contents.Resolve(*entry).value;
}

bool CXML_AttrList::SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name,
                             CKW_WideStringView value, IKW_Allocator* allocator) {
  Builder builder(allocator);
  const Contents contents = GetContents();
  for (const Entry& entry : contents.entries) {
    if (!builder.Append(contents.Resolve(entry))) return false;
  }
  return builder.SetValue(prefix, name, value) && Assign(builder);
}

bool CXML_AttrList::Assign(const Builder& builder) {
  const auto count = static_cast<int32_t>(builder.GetContents().entries.size());
  if (count == 0) {
    RemoveAll();
    return true;
  }
  const std::span<uint8_t> entries = builder.entries_.Bytes();
  const std::span<uint8_t> values = builder.values_.Bytes();
  const std::span<uint8_t> names = builder.names_.Bytes();
  IKW_Allocator* allocator = builder.entries_.GetAllocator();
  const auto size = CheckedSum(sizeof(Block), entries.size(), values.size(), names.size());
  void* memory = size ? KW_AllocFrom(*size, allocator) : nullptr;
  if (!memory) return false;

  RemoveAll();
  block_ = ::new (memory) Block{allocator, count, builder.values_.GetWideString().GetLength()};
  auto* end = reinterpret_cast<uint8_t*>(block_ + 1);
  for (const std::span<uint8_t> part : {entries, values, names}) {
    end = std::ranges::copy(part, end).out;
  }
  return true;
}

void CXML_AttrList::RemoveAll() {
  if (Block* block = std::exchange(block_, nullptr)) KW_FreeFrom(block, block->allocator);
}

auto CXML_AttrList::GetContents() const -> Contents {
  if (!block_) return {};
  auto* entries = reinterpret_cast<Entry*>(block_ + 1);
  const auto* values = reinterpret_cast<const KW_WChar*>(entries + block_->count);
  return {.entries = std::span(entries, block_->count),
          .values = values,
          .names = reinterpret_cast<const char*>(values + block_->value_units)};
}

bool CXML_AttrList::Builder::SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name,
                                      CKW_WideStringView value) {
  Entry* existing = GetContents().Find(prefix, name);
  return existing ? StoreValue(value, *existing) : Append({prefix, name, value});
}

void CXML_AttrList::Builder::Clear() {
  entries_.Clear();
  values_.Clear();
  names_.Clear();
}

// Strings stored before a failure are harmless: no entry refers to them.
bool CXML_AttrList::Builder::Append(const CXML_Attribute& attribute) {
  Entry entry = {.prefix_start = names_.GetSize()};
  if (!names_.Append(attribute.prefix.Bytes())) return false;
  entry.name_start = names_.GetSize();
  if (!names_.Append(attribute.name.Bytes())) return false;
  entry.name_end = names_.GetSize();
  return StoreValue(attribute.value, entry) && entries_.AppendBlock(&entry, sizeof entry);
}

inline bool CXML_AttrList::Builder::StoreValue(CKW_WideStringView value, Entry& entry) {
  if (!values_.Append(value.Bytes())) return false;
  entry.value_end = values_.GetWideString().GetLength();
  entry.value_start = entry.value_end - value.GetLength();
  return true;
}

inline auto CXML_AttrList::Builder::GetContents() const -> Contents {
  return {.entries = {reinterpret_cast<Entry*>(entries_.GetBuffer()),
                      entries_.Bytes().size() / sizeof(Entry)},
          .values = values_.GetWideString().data(),
          .names = names_.GetByteString().data()};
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
