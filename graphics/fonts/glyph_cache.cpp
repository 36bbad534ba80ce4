#include "graphics/fonts/glyph_cache.h"

#include <new>

CKW_GlyphOutlineCache::Key CKW_GlyphOutlineCache::KeyFor(const CKW_FontInstance& font,
                                                         int32_t glyph_index,
                                                         int32_t wanted_width) {
  constexpr int kWidthStep = 16;
  constexpr int kWeightStep = 16;
  constexpr int kAngleStep = 2;
  if (!font.substitute) return {.glyph_index = glyph_index};
  return {.glyph_index = glyph_index,
          .substituted = true,
          .width_step = wanted_width / kWidthStep,
          .weight_step = font.substitute->weight / kWeightStep,
          .angle_step = font.substitute->italic_angle / kAngleStep,
          .vertical = font.vertical,
          .shift_jis = font.substitute->charset == Charset::kShiftJis};
}

const CKW_PathPointList* CKW_GlyphOutlineCache::GetGlyphOutline(const CKW_FontInstance& font,
                                                                int32_t glyph_index,
                                                                int32_t wanted_width) try {
  if (!font.face || glyph_index == kNoGlyph) return nullptr;
  const CKW_ScopedLock lock(lock_);
  const auto [entry, is_new] = outlines_.try_emplace(KeyFor(font, glyph_index, wanted_width));
  if (is_new) entry->second = font.GetGlyphPath(glyph_index, wanted_width);
  return entry->second.get();
} catch (const std::bad_alloc&) {
  return nullptr;
}

CKW_GlyphOutlineCache* CKW_FaceCacheMap::FindOrCreate(const CKW_FontInstance& font) try {
  const CKW_ScopedLock lock(lock_);
  if (font.face) return &by_face_[font.face];
  return &by_system_font_[font.substitute ? font.substitute->system_font : nullptr];
} catch (const std::bad_alloc&) {
  return nullptr;
}
