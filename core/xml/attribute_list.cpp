/*
 * Keeps an element's attributes in one block: a header, the entries, the values and the names,
 * where entries hold only end offsets. New content is gathered in a Builder, and Store copies its
 * three buffers into a fresh block, so a failure leaves the old list as it was. Assign merges
 * repeated attributes on the way. SetValue relies on that: it appends the new value last, and
 * merging moves it to the attribute it belongs to.
 */
#include "core/xml/attribute_list.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "core/array.h"

namespace {

// Up to this many attributes, comparing every pair of names is quicker than sorting them.
constexpr int32_t kFewAttributes = 16;
// Lower than any index, so the first real one replaces it in std::max.
constexpr int32_t kDropped = -1;

}  // namespace

inline CXML_Attribute CXML_AttrList::Contents::operator[](int32_t index) const {
  // Each text starts where the one before it ends. For a:b="xy" c="z" the names are "abc" and the
  // values "xyz"; the entries end at 1, 2, 2 and at 2, 3, 3, which leaves the second prefix empty.
  const Entry before = index > 0 ? entries[index - 1] : Entry{};
  const Entry& entry = entries[index];
  return {.prefix = std::string_view(names + before.name_end, names + entry.prefix_end),
          .name = std::string_view(names + entry.prefix_end, names + entry.name_end),
          .value = KW_StdWStringView(values + before.value_end, values + entry.value_end)};
}

// A cheap test that may say true without a repeat. Prefixes are left out because an attribute
// without one can match any attribute of the same name.
inline bool CXML_AttrList::Contents::MayRepeatAName() const {
  if (count > kFewAttributes) return true;
  for (int32_t later = 1; later < count; ++later) {
    for (int32_t earlier = 0; earlier < later; ++earlier) {
      if ((*this)[earlier].name == (*this)[later].name) return true;
    }
  }
  return false;
}

inline auto CXML_AttrList::Builder::GetContents() const -> Contents {
  return {.count = static_cast<int32_t>(entries_.Bytes().size() / sizeof(Entry)),
          .entries = reinterpret_cast<const Entry*>(entries_.GetBuffer()),
          .values = values_.GetWideString().data(),
          .names = names_.GetByteString().data()};
}

std::optional<CXML_Attribute> CXML_AttrList::GetAt(int32_t index) const {
  if (index < 0 || index >= GetCount()) return std::nullopt;
  return GetContents()[index];
}

std::optional<CKW_WideStringView> CXML_AttrList::Lookup(CKW_ByteStringView prefix,
                                                        CKW_ByteStringView name) const {
  const Contents contents = GetContents();
  for (int32_t i = 0; i < contents.count; ++i) {
    const CXML_Attribute attribute = contents[i];
    if (attribute.name == name && (prefix.IsEmpty() || attribute.prefix == prefix)) {
      return attribute.value;
    }
  }
  return std::nullopt;
}

bool CXML_AttrList::SetValue(CKW_ByteStringView prefix, CKW_ByteStringView name,
                             CKW_WideStringView value, IKW_Allocator* allocator) {
  Builder builder(allocator);
  const Contents contents = GetContents();
  for (int32_t i = 0; i < contents.count; ++i) {
    if (!builder.Append(contents[i])) return false;
  }
  // The arguments may point into this very list, as the old block is freed only after the builder
  // has copied them.
  return builder.Append({prefix, name, value}) && Assign(builder);
}

bool CXML_AttrList::Assign(const Builder& builder) {
  const Contents contents = builder.GetContents();
  if (!contents.MayRepeatAName()) return Store(builder);
  Builder merged(builder.GetAllocator());
  return merged.AppendMerged(contents) && Store(merged);
}

void CXML_AttrList::RemoveAll() {
  if (Block* block = std::exchange(block_, nullptr)) KW_FreeFrom(block, block->allocator);
}

bool CXML_AttrList::Store(const Builder& builder) {
  const int32_t count = builder.GetContents().count;
  // An empty list has no block at all, which lets GetContents read the last entry without a check.
  if (count == 0) {
    RemoveAll();
    return true;
  }
  const std::span<uint8_t> entries = builder.entries_.Bytes();
  const std::span<uint8_t> values = builder.values_.Bytes();
  const std::span<uint8_t> names = builder.names_.Bytes();
  const auto size = CheckedSum(sizeof(Block), entries.size(), values.size(), names.size());
  void* memory = size ? KW_AllocFrom(*size, builder.GetAllocator()) : nullptr;
  if (!memory) return false;

  RemoveAll();
  block_ = ::new (memory) Block{builder.GetAllocator(), count};
  auto* end = reinterpret_cast<uint8_t*>(block_ + 1);
  // GetContents expects this order. The two-byte values come before the names, whose length may be
  // odd and would misalign them.
  for (const std::span<uint8_t> part : {entries, values, names}) {
    end = std::ranges::copy(part, end).out;
  }
  return true;
}

auto CXML_AttrList::GetContents() const -> Contents {
  if (!block_) return {};
  const int32_t count = block_->count;
  const auto* entries = reinterpret_cast<const Entry*>(block_ + 1);
  const auto* values = reinterpret_cast<const KW_WChar*>(entries + count);
  return {.count = count,
          .entries = entries,
          .values = values,
          .names = reinterpret_cast<const char*>(values + entries[count - 1].value_end)};
}

bool CXML_AttrList::Builder::Append(const CXML_Attribute& attribute) {
  const int32_t names_size = names_.GetSize();
  const int32_t values_size = values_.GetSize();
  if (names_.Append(attribute.prefix.Bytes()) && names_.Append(attribute.name.Bytes()) &&
      values_.Append(attribute.value.Bytes())) {
    // Name offsets count bytes, but the value offset counts UTF-16 units.
    const Entry entry = {.prefix_end = names_size + attribute.prefix.GetLength(),
                         .name_end = names_.GetSize(),
                         .value_end = values_.GetWideString().GetLength()};
    if (entries_.AppendBlock(&entry, sizeof entry)) return true;
  }
  // Takes back text that got no entry; otherwise it would become part of the next attribute.
  names_.Truncate(names_size);
  values_.Truncate(values_size);
  return false;
}

void CXML_AttrList::Builder::Clear() {
  entries_.Clear();
  values_.Clear();
  names_.Clear();
}

// Sorting brings the repeats together in a time that no choice of names can make quadratic.
bool CXML_AttrList::Builder::AppendMerged(const Contents& all) {
  CKW_Array<int32_t> sorted(GetAllocator());
  // For each attribute that stays, the last of those that give it a value.
  CKW_Array<int32_t> value_from(GetAllocator());
  if (!sorted.SetSize(all.count) || !value_from.SetSize(all.count)) return false;
  std::ranges::fill(value_from, kDropped);
  std::iota(sorted.begin(), sorted.end(), 0);
  // The index as last key keeps repeats in their original order, though the sort itself is not
  // stable.
  std::ranges::sort(sorted, {}, [&](int32_t i) {
    return std::tuple(all[i].name.View(), all[i].prefix.View(), i);
  });

  for (int32_t* next = sorted.begin(); next != sorted.end();) {
    int32_t* const end_of_name =
        std::find_if(next, sorted.end(), [&](int32_t i) { return all[i].name != all[*next].name; });
    // Attributes without a prefix come first, and repeat the earliest of that name.
    int32_t kept = *std::min_element(next, end_of_name);
    // Take a:x="1" x="2" b:x="3" a:x="4", numbered from 0 and sorted as 1, 0, 3, 2. Attribute 1
    // has no prefix and goes to 0, the earliest x; 0 and 3 share a prefix and also go to 0; 2
    // stands alone. What stays is a:x="4" b:x="3".
    for (CKW_ByteStringView prefix; next != end_of_name; ++next) {
      if (std::exchange(prefix, all[*next].prefix) != all[*next].prefix) kept = *next;
      // The maximum is needed because indices do not always rise here: in the example 1 comes
      // before 0.
      value_from[kept] = std::max(value_from[kept], *next);
    }
  }

  // Going by index again restores the original order of the attributes that stay.
  for (int32_t i = 0; i < all.count; ++i) {
    if (value_from[i] == kDropped) continue;
    if (!Append({all[i].prefix, all[i].name, all[value_from[i]].value})) return false;
  }
  return true;
}

void KW_SplitQualifiedName(CKW_ByteStringView qualified_name, CKW_ByteStringView& prefix,
                           CKW_ByteStringView& name) {
  const std::string_view text = qualified_name;
  // Only the first colon splits, so "a:b:c" gives "a" and "b:c". Without a colon the prefix keeps
  // the caller's value, and an empty text changes neither output.
  if (const size_t colon = text.find(':'); colon != text.npos) {
    prefix = text.substr(0, colon);
    name = text.substr(colon + 1);
  } else if (!text.empty()) {
    name = text;
  }
}
