#pragma once

#include "core/array.h"

// The base of attached data that is freed by deleting it.
class CKW_AttachedObject : public CKW_Object {
 public:
  virtual ~CKW_AttachedObject() = default;
};

// What one module has attached to somebody else's object.
struct KW_AttachedData {
  // Identifies the module.
  const void* key;
  void* data;
  // Frees data that is not an object; may be null.
  void (*free_data)(void* data);
  // Whether `data` is a CKW_AttachedObject.
  bool is_object;
};

void KW_FreeAttachedData(const KW_AttachedData& entry);

// Owns the data of its entries.
class CKW_AttachedDataList : public CKW_Array<KW_AttachedData> {
 public:
  using CKW_Array::CKW_Array;
  ~CKW_AttachedDataList() { ClearAll(); }

  // After a false result the data is still the caller's.
  bool AddData(const void* key, void* data, void (*free_data)(void* data)) {
    return Add({key, data, free_data, false});
  }
  bool AddObject(const void* key, CKW_AttachedObject* object) {
    return Add({key, object, nullptr, true});
  }
  // Frees every entry, first to last.
  void ClearAll();
};
