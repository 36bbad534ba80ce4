/*
 * Frees attached data by deleting objects or calling the stored function; data with neither is
 * left alone.
 */
#include "core/attached_data.h"

void KW_FreeAttachedData(const KW_AttachedData& entry) {
  if (!entry.data) return;
  if (entry.is_object) {
    delete static_cast<CKW_AttachedObject*>(entry.data);
  } else if (entry.free_data) {
    entry.free_data(entry.data);
  }
}

void CKW_AttachedDataList::ClearAll() {
  for (const KW_AttachedData& entry : *this) KW_FreeAttachedData(entry);
  RemoveAll();
}
