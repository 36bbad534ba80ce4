#include "core/compact_string_map.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kEntriesPerChunk = 8;
constexpr uint8_t kFanOut = 8;

static_assert(sizeof(KW_CompactEntry) == 3 * sizeof(void*));
// Where the entry's second word starts within `key`.
constexpr size_t kHeapKeyOffset = sizeof(void*) - 1;

// The head of a long key's block; the bytes follow it.
struct HeapKey {
  int32_t length;

  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};

HeapKey* HeapKeyOf(const KW_CompactEntry& entry) {
  HeapKey* key;
  std::memcpy(&key, entry.key + kHeapKeyOffset, sizeof key);
  return key;
}

CKW_ByteStringView KeyOf(const KW_CompactEntry& entry) {
  if (entry.tag != KW_CompactEntry::kHeapKey) return {entry.key, entry.tag};
  return {HeapKeyOf(entry)->Bytes(), HeapKeyOf(entry)->length};
}

bool StoreKey(KW_CompactEntry& entry, CKW_ByteStringView key, IKW_Allocator* allocator) {
  const size_t length = key.View().size();
  if (length <= sizeof entry.key) {
    std::copy(key.begin(), key.end(), entry.key);
    entry.tag = static_cast<uint8_t>(length);
    return true;
  }
  void* memory = KW_AllocFrom(sizeof(HeapKey) + length, allocator);
  if (!memory) return false;
  HeapKey* heap_key = ::new (memory) HeapKey{key.GetLength()};
  std::copy(key.begin(), key.end(), heap_key->Bytes());
  std::memcpy(entry.key + kHeapKeyOffset, &heap_key, sizeof heap_key);
  entry.tag = KW_CompactEntry::kHeapKey;
  return true;
}

}  // namespace

void KW_FreeCompactKey(IKW_Allocator* allocator, const KW_CompactEntry& entry) {
  if (entry.tag == KW_CompactEntry::kHeapKey) KW_FreeFrom(HeapKeyOf(entry), allocator);
}

CKW_CompactStringMap::CKW_CompactStringMap(IKW_Allocator* allocator)
    : entries_(sizeof(KW_CompactEntry), kEntriesPerChunk, kFanOut, allocator) {}

bool CKW_CompactStringMap::Lookup(CKW_ByteStringView key, void*& value) const {
  const KW_CompactEntry* entry = FindEntry(key);
  if (entry) value = entry->value;
  return entry != nullptr;
}

bool CKW_CompactStringMap::SetAt(CKW_ByteStringView key, void* value) {
  KW_CompactEntry* entry = FindEntry(key);
  if (!entry) {
    entry = ObtainFreeEntry();
    if (!entry || !StoreKey(*entry, key, entries_.GetAllocator())) return false;
  }
  entry->value = value;
  return true;
}

void CKW_CompactStringMap::RemoveKey(CKW_ByteStringView key) {
  if (KW_CompactEntry* entry = FindEntry(key)) {
    KW_FreeCompactKey(entries_.GetAllocator(), *entry);
    entry->tag = KW_CompactEntry::kFree;
  }
}

void CKW_CompactStringMap::RemoveAll() {
  for (int32_t i = 0; i < entries_.GetSize(); ++i) {
    KW_FreeCompactKey(entries_.GetAllocator(), *EntryAt(i));
  }
  entries_.RemoveAll();
}

void* CKW_CompactStringMap::GetNextValue(KW_Position& position) const {
  const auto current = SaturatingCast<int32_t>(std::exchange(position, 0));
  if (current <= 0 || current > entries_.GetSize()) return nullptr;
  position = UsedPositionAfter(current);
  return EntryAt(current - 1)->value;
}

KW_CompactEntry* CKW_CompactStringMap::EntryAt(int32_t index) const {
  return static_cast<KW_CompactEntry*>(entries_.GetAt(index));
}

KW_CompactEntry* CKW_CompactStringMap::FindEntry(CKW_ByteStringView key) const {
  for (int32_t i = 0; i < entries_.GetSize(); ++i) {
    KW_CompactEntry* entry = EntryAt(i);
    if (entry->tag != KW_CompactEntry::kFree && KeyOf(*entry) == key) return entry;
  }
  return nullptr;
}

KW_CompactEntry* CKW_CompactStringMap::ObtainFreeEntry() {
  for (int32_t i = 0; i < entries_.GetSize(); ++i) {
    if (EntryAt(i)->tag == KW_CompactEntry::kFree) return EntryAt(i);
  }
  auto* entry = static_cast<KW_CompactEntry*>(entries_.Add());
  if (entry) entry->tag = KW_CompactEntry::kFree;
  return entry;
}

KW_Position CKW_CompactStringMap::UsedPositionAfter(int32_t position) const {
  for (int32_t i = position; i < entries_.GetSize(); ++i) {
    if (EntryAt(i)->tag != KW_CompactEntry::kFree) return i + 1;
  }
  return 0;
}
