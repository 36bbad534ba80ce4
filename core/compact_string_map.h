#pragma once

#include <cstdint>

#include "core/chunked_array.h"
#include "core/hash_map.h"
#include "core/string_view.h"

// Three words: a tag byte and a short key, or the tag and a pointer to a long one; then the value.
struct KW_CompactEntry {
  static constexpr uint8_t kHeapKey = 0xFF;
  static constexpr uint8_t kFree = 0xFE;

  // Any other tag is the length of a key stored in place.
  uint8_t tag;
  char key[2 * sizeof(void*) - 1];
  void* value;
};

void KW_FreeCompactKey(IKW_Allocator* allocator, const KW_CompactEntry& entry);

// A map for a few, mostly short, byte-string keys, searched in order. Values stay the caller's.
class CKW_CompactStringMap : public CKW_Object {
 public:
  explicit CKW_CompactStringMap(IKW_Allocator* allocator = nullptr);
  ~CKW_CompactStringMap() { RemoveAll(); }

  bool Lookup(CKW_ByteStringView key, void*& value) const;
  // Adds the key or replaces its value; false when memory runs out.
  bool SetAt(CKW_ByteStringView key, void* value);
  void RemoveKey(CKW_ByteStringView key);
  void RemoveAll();

  // Positions count entries from 1; 0 is the end.
  KW_Position GetStartPosition() const { return UsedPositionAfter(0); }
  void* GetNextValue(KW_Position& position) const;

 private:
  KW_CompactEntry* EntryAt(int32_t index) const;
  KW_CompactEntry* FindEntry(CKW_ByteStringView key) const;
  KW_CompactEntry* ObtainFreeEntry();
  KW_Position UsedPositionAfter(int32_t position) const;

  CKW_ChunkedArray entries_;
};
