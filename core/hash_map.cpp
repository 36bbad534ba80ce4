/*
 * Keeps associations in pool blocks and chains them into buckets through their `next` pointers.
 * The bucket table is made on the first insertion or by InitHashTable, and lookups before that
 * find nothing. Link is the one place that puts an association into a chain, both for new keys and
 * when the table is replaced. Associations are given back together, in RemoveAll.
 */
#include "core/hash_map.h"

#include <algorithm>

namespace {

uint32_t Hash(const void* key) { return KW_HashPointer(key); }

// The unsigned arithmetic wraps for long keys. "ab" gives 97 * 33 + 98 = 3299, which is bucket 1
// of 17.
uint32_t Hash(CKW_ByteStringView key) {
  uint32_t hash = 0;
  for (const uint8_t byte : key.Bytes()) hash = hash * 33 + byte;
  return hash;
}

void* CopyKey(const void* key) { return const_cast<void*>(key); }

CKW_ByteString CopyKey(CKW_ByteStringView key) { return key; }

}  // namespace

uint32_t KW_HashPointer(const void* key) {
  // The low bits of heap addresses are all alike.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> 4);
}

template <class Key, class KeyView>
CKW_HashMap<Key, KeyView>::CKW_HashMap(int32_t assocs_per_block, IKW_Allocator* allocator)
    : allocator_(allocator), assocs_per_block_(std::max(assocs_per_block, 1)) {}

template <class Key, class KeyView>
bool CKW_HashMap<Key, KeyView>::InitHashTable(int32_t table_size, bool allocate_now) {
  const size_t bytes = CheckedProduct(table_size, sizeof(Assoc*)).value_or(0);
  if (bytes == 0) return false;
  const bool needs_table = allocate_now || !IsEmpty();
  auto* table = static_cast<Assoc**>(needs_table ? KW_AllocFrom(bytes, allocator_) : nullptr);
  // With keys present, a failed allocation leaves the old table in use. An empty map takes the new
  // size anyway, and operator[] tries again to allocate the table.
  if (!table && !IsEmpty()) return false;
  if (table) std::fill_n(table, table_size, nullptr);

  Assoc** const old_table = std::exchange(table_, table);
  const uint32_t old_size = std::exchange(table_size_, table_size);
  for (uint32_t bucket = 0; old_table && bucket < old_size; ++bucket) {
    // The exchange steps to the next association before Link overwrites `next`. Associations are
    // relinked, not moved, so value slots stay valid, but the order of iteration may change.
    for (Assoc* assoc = old_table[bucket]; assoc;) Link(std::exchange(assoc, assoc->next));
  }
  KW_FreeFrom(old_table, allocator_);
  return table || !needs_table;
}

template <class Key, class KeyView>
auto CKW_HashMap<Key, KeyView>::GetAssocAt(KeyView key, uint32_t& bucket) const -> Assoc* {
  // The division is sound because table_size_ starts at 17 and InitHashTable refuses 0.
  bucket = Hash(key) % table_size_;
  Assoc* assoc = table_ ? table_[bucket] : nullptr;
  while (assoc && assoc->key != key) assoc = assoc->next;
  return assoc;
}

template <class Key, class KeyView>
bool CKW_HashMap<Key, KeyView>::Lookup(KeyView key, void*& value) const {
  uint32_t bucket;
  const Assoc* assoc = GetAssocAt(key, bucket);
  if (assoc) value = assoc->value;
  return assoc != nullptr;
}

template <class Key, class KeyView>
void** CKW_HashMap<Key, KeyView>::operator[](KeyView key) {
  uint32_t bucket;
  if (Assoc* assoc = GetAssocAt(key, bucket)) return &assoc->value;
  if (!table_ && !InitHashTable(static_cast<int32_t>(table_size_))) return nullptr;

  // The key is copied before an association is taken, so a failed copy changes neither the count
  // nor the pool.
  Key copy = CopyKey(key);
  // A string that could not be copied comes out empty.
  Assoc* assoc = copy == key ? NewAssoc() : nullptr;
  if (!assoc) return nullptr;
  assoc->key = std::move(copy);
  Link(assoc);
  return &assoc->value;
}

template <class Key, class KeyView>
void CKW_HashMap<Key, KeyView>::GetNextAssoc(KW_Position& position, Key& key, void*& value) const {
  const Assoc* assoc =
      position == kBeforeFirstPosition ? FirstAssocFrom(0) : reinterpret_cast<Assoc*>(position);
  // At the end, the position becomes 0 and the caller's key and value keep their old contents.
  position = 0;
  if (!assoc) return;
  key = assoc->key;
  value = assoc->value;
  position =
      reinterpret_cast<KW_Position>(assoc->next ? assoc->next : FirstAssocFrom(assoc->bucket + 1));
}

template <class Key, class KeyView>
void CKW_HashMap<Key, KeyView>::RemoveAll() {
  for (uint32_t bucket = 0; table_ && bucket < table_size_; ++bucket) {
    // Freeing the pool blocks runs no destructors, so the keys are destroyed first, while the
    // chains can still be followed.
    for (Assoc* assoc = table_[bucket]; assoc; assoc = assoc->next) DestroyKey(assoc);
  }
  KW_FreeFrom(std::exchange(table_, nullptr), allocator_);
  KW_FreePoolBlocks(std::exchange(blocks_, nullptr), allocator_);
  // This must be reset along with blocks_, or NewAssoc would index into a block that is gone.
  unused_assocs_ = 0;
  count_ = 0;
}

template <class Key, class KeyView>
auto CKW_HashMap<Key, KeyView>::NewAssoc() -> Assoc* {
  if (unused_assocs_ == 0) {
    if (!KW_AddPoolBlock(allocator_, blocks_, assocs_per_block_, sizeof(Assoc))) return nullptr;
    unused_assocs_ = assocs_per_block_;
  }
  // With 10 per block, the first call after a new block gives index 0 and the tenth gives 9.
  const int32_t index = assocs_per_block_ - unused_assocs_--;
  ++count_;
  return ::new (blocks_->Units() + index * sizeof(Assoc)) Assoc{};
}

template <class Key, class KeyView>
void CKW_HashMap<Key, KeyView>::Link(Assoc* assoc) {
  assoc->bucket = Hash(assoc->key) % table_size_;
  assoc->next = std::exchange(table_[assoc->bucket], assoc);
}

template <class Key, class KeyView>
auto CKW_HashMap<Key, KeyView>::FirstAssocFrom(uint32_t bucket) const -> Assoc* {
  for (; table_ && bucket < table_size_; ++bucket) {
    if (table_[bucket]) return table_[bucket];
  }
  return nullptr;
}

// The member templates are defined in this source file, so another combination of key types needs
// its own instantiation here.
template class CKW_HashMap<void*, const void*>;
template class CKW_HashMap<CKW_ByteString, CKW_ByteStringView>;
