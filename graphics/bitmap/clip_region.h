#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/geometry.h"
#include "graphics/bitmap/dib_bitmap.h"

class CKW_SharedBitmap;

// Drops one reference, and deletes the bitmap with the last. Null is ignored.
void ReleaseSharedBitmap(CKW_SharedBitmap* bitmap);

struct SharedBitmapReleaser {
  void operator()(CKW_SharedBitmap* bitmap) const { ReleaseSharedBitmap(bitmap); }
};

// Owns one reference.
using SharedBitmapRef = std::unique_ptr<CKW_SharedBitmap, SharedBitmapReleaser>;

// A reference-counted bitmap. The count is not safe across threads.
class CKW_SharedBitmap final : public CKW_DIBitmap {
 public:
  // An empty bitmap, still to be created; null when memory runs out.
  static SharedBitmapRef New();

  SharedBitmapRef AddReference();

 private:
  friend void ReleaseSharedBitmap(CKW_SharedBitmap* bitmap);

  CKW_SharedBitmap() = default;

  int32_t reference_count_ = 1;
};

// Limits drawing to a box in destination pixels, and optionally to the coverage of a mask.
class CKW_ClipRegion {
 public:
  enum class Kind { kBox, kMask };

  explicit CKW_ClipRegion(const CKW_Rect& box) : box_(box) {}
  // `mask` is a kMask8 bitmap that covers the box, its first pixel at the box's top left corner.
  CKW_ClipRegion(const CKW_Rect& box, SharedBitmapRef mask) : box_(box), mask_(std::move(mask)) {}

  Kind GetKind() const { return mask_ ? Kind::kMask : Kind::kBox; }
  const CKW_Rect& GetBox() const { return box_; }
  SharedBitmapRef GetMask() const { return mask_ ? mask_->AddReference() : nullptr; }

 private:
  CKW_Rect box_;
  SharedBitmapRef mask_;
};
