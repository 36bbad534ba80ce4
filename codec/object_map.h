#pragma once

#include <memory>

#include "core/hash_map.h"

namespace codec {

// A core hash map that owns its values.
template <class Key, class KeyView, class Value>
class ObjectMap {
 public:
  ~ObjectMap() { Clear(); }

  Value* Find(KeyView key) const {
    void* value = nullptr;
    return map_.Lookup(key, value) ? static_cast<Value*>(value) : nullptr;
  }

  // Adds or replaces the key's value and returns it. Null for a null value or when memory runs out.
  Value* Put(KeyView key, std::unique_ptr<Value> value) {
    void** slot = value ? map_[key] : nullptr;
    if (!slot) return nullptr;
    delete static_cast<Value*>(*slot);
    *slot = value.release();
    return static_cast<Value*>(*slot);
  }

  bool IsEmpty() const { return map_.IsEmpty(); }

  void Clear() {
    Key key{};
    void* value = nullptr;
    for (KW_Position position = map_.GetStartPosition(); position;) {
      map_.GetNextAssoc(position, key, value);
      delete static_cast<Value*>(value);
    }
    map_.RemoveAll();
  }

 private:
  CKW_HashMap<Key, KeyView> map_;
};

}  // namespace codec
