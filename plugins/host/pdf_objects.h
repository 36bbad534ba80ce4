// From a PdfObject to the handle of its kind. None of these follows a reference: ask
// PdfObject_GetDirect first. Each gives null for an object of another kind.
#pragma once

#include "plugins/host/operations.h"

namespace host {

template <class Handle>
Handle CastIfType(PdfObject object, PdfType type) {
  return object && PdfObject_GetType(object) == type ? static_cast<Handle>(object) : nullptr;
}

inline PdfArray AsArray(PdfObject object) { return CastIfType<PdfArray>(object, PdfType::kArray); }

inline PdfDictionary AsDictionary(PdfObject object) {
  return CastIfType<PdfDictionary>(object, PdfType::kDictionary);
}

inline PdfStream AsStream(PdfObject object) {
  return CastIfType<PdfStream>(object, PdfType::kStream);
}

inline PdfReference AsReference(PdfObject object) {
  return CastIfType<PdfReference>(object, PdfType::kReference);
}

}  // namespace host
