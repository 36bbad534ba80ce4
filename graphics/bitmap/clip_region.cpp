/*
 * Counts the references to a shared bitmap: New starts at one, and each further SharedBitmapRef
 * adds one.
 */
#include "graphics/bitmap/clip_region.h"

void ReleaseSharedBitmap(CKW_SharedBitmap* bitmap) {
  if (bitmap && --bitmap->reference_count_ <= 0) delete bitmap;
}

SharedBitmapRef CKW_SharedBitmap::New() { return SharedBitmapRef(new CKW_SharedBitmap); }

SharedBitmapRef CKW_SharedBitmap::AddReference() {
  ++reference_count_;
  return SharedBitmapRef(this);
}
