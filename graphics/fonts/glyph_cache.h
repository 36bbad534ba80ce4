#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>

#include "core/lock.h"
#include "core/object.h"
#include "graphics/fonts/font_instance.h"

inline constexpr int32_t kNoGlyph = -1;

// The outlines made so far from one face.
class CKW_GlyphOutlineCache {
 public:
  // The font's GetGlyphPath, made once and owned by the cache. Nearly equal widths, weights and
  // angles share an outline.
  const CKW_PathPointList* GetGlyphOutline(const CKW_FontInstance& font, int32_t glyph_index,
                                           int32_t wanted_width);

 private:
  struct Key {
    int32_t glyph_index = 0;
    bool substituted = false;
    int32_t width_step = 0;
    int32_t weight_step = 0;
    int32_t angle_step = 0;
    bool vertical = false;
    bool shift_jis = false;

    auto operator<=>(const Key&) const = default;
  };

  static Key KeyFor(const CKW_FontInstance& font, int32_t glyph_index, int32_t wanted_width);

  CKW_LockObject lock_;
  std::map<Key, std::unique_ptr<CKW_PathPointList>> outlines_;
};

// Owns one outline cache for each face, and one for each system font that has no face.
class CKW_FaceCacheMap : public CKW_Object {
 public:
  // Null if memory runs out.
  CKW_GlyphOutlineCache* FindOrCreate(const CKW_FontInstance& font);

 private:
  CKW_LockObject lock_;
  std::map<FT_Face, CKW_GlyphOutlineCache> by_face_;
  std::map<void*, CKW_GlyphOutlineCache> by_system_font_;
};
