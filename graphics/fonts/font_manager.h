#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/lock.h"
#include "core/object.h"
#include "core/owned_memory.h"
#include "graphics/fonts/font_mapper.h"

using FontData = KW_Buffer<uint8_t>;

// Owns the FreeType library and every face made from it. Faces live as long as the manager.
class CKW_FontManager : public CKW_Object {
 public:
  // `engine_lock` is held around every FreeType call, and is always taken after the manager's own.
  explicit CKW_FontManager(CKW_LockObject& engine_lock);
  ~CKW_FontManager();

  CKW_FontMapper& mapper() { return mapper_; }
  void InstallSystemFontSource(UniqueSystemFontInfo source);

  static std::optional<std::span<const uint8_t>> GetBuiltinFont(int index);

  // A new face at 64 pixels per em, or null. `data` must outlive the manager.
  FT_Face LoadMemoryFace(std::span<const uint8_t> data, int face_index);

  // The next four give null if the font is not known, its data is no font, or memory runs out. A
  // search that finds the font also sets `data`, if given, to the bytes that the manager holds.

  // Single fonts, known by name and style.
  FT_Face FindNamedFace(std::string_view name, int weight, bool italic,
                        std::span<const uint8_t>* data = nullptr);
  FT_Face AddNamedFace(std::string_view name, int weight, bool italic, FontData data,
                       int face_index);

  // Collections, known by size and checksum. Their faces are loaded as they are asked for.
  FT_Face FindCollectionFace(uint32_t collection_size, uint32_t checksum, uint32_t face_offset,
                             std::span<const uint8_t>* data = nullptr);
  FT_Face AddCollectionFace(uint32_t checksum, FontData data, uint32_t face_offset);

 private:
  struct CKW_FaceEntry {
    FontData data;
    std::map<int, FT_Face> faces;  // By index within the data.
  };

  FT_Face CollectionFace(CKW_FaceEntry& entry, uint32_t face_offset);

  CKW_LockObject& engine_lock_;
  CKW_LockObject lock_;
  std::map<std::string, CKW_FaceEntry> entries_;
  FT_Library library_ = nullptr;
  CKW_FontMapper mapper_;
};
