#pragma once

#include <cstdint>

#include "core/byte_string.h"
#include "core/object.h"
#include "core/pool_block.h"

// A place in the iteration of a map; 0 is the end.
using KW_Position = intptr_t;
inline constexpr KW_Position kBeforeFirstPosition = -1;

uint32_t KW_HashPointer(const void* key);

// A chained hash table from keys to pointers that stay the caller's. It does not grow by itself, so
// call InitHashTable when many keys are expected. Keys cannot be removed one by one.
template <class Key, class KeyView>
class CKW_HashMap : public CKW_Object {
 public:
  struct Assoc {
    Assoc* next;
    uint32_t bucket;
    Key key;
    void* value;
  };

  explicit CKW_HashMap(int32_t assocs_per_block = 10, IKW_Allocator* allocator = nullptr);
  CKW_HashMap(const CKW_HashMap&) = delete;
  CKW_HashMap& operator=(const CKW_HashMap&) = delete;
  ~CKW_HashMap() { RemoveAll(); }

  int32_t GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Sets the number of buckets; keys already present move to the new table.
  bool InitHashTable(int32_t table_size, bool allocate_now = true);
  // Reports the key's bucket whether or not the key is present.
  Assoc* GetAssocAt(KeyView key, uint32_t& bucket) const;
  bool Lookup(KeyView key, void*& value) const;
  // The key's value slot, added with a null value when missing; null when memory runs out.
  void** operator[](KeyView key);

  // for (KW_Position at = map.GetStartPosition(); at;) map.GetNextAssoc(at, key, value);
  KW_Position GetStartPosition() const { return IsEmpty() ? 0 : kBeforeFirstPosition; }
  void GetNextAssoc(KW_Position& position, Key& key, void*& value) const;

  // Frees the table and the keys; the number of buckets stays.
  void RemoveAll();

 private:
  static constexpr uint32_t kDefaultTableSize = 17;

  static void DestroyKey(Assoc* assoc) { assoc->key.~Key(); }
  Assoc* NewAssoc();
  void Link(Assoc* assoc);
  Assoc* FirstAssocFrom(uint32_t bucket) const;

  IKW_Allocator* allocator_;
  Assoc** table_ = nullptr;
  uint32_t table_size_ = kDefaultTableSize;
  int32_t count_ = 0;
  KW_PoolBlock* blocks_ = nullptr;
  // How many associations at the end of the newest block have not been handed out.
  int32_t unused_assocs_ = 0;
  int32_t assocs_per_block_;
};

using CKW_PtrMap = CKW_HashMap<void*, const void*>;
using CKW_ByteStringMap = CKW_HashMap<CKW_ByteString, CKW_ByteStringView>;
