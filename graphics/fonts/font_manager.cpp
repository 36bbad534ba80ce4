/*
 * Loads font faces with FreeType and caches them, with the bytes they read from, in one map for
 * single fonts and collections. Adding a font stores its bytes first and then loads a face; a
 * search returns what is stored, and for a collection may load a further face from the stored
 * bytes. The cache is guarded by the manager's own lock, the library by the engine lock, taken
 * second. The bytes behind a loaded face stay until the library is gone, because FreeType reads a
 * memory face from the caller's buffer without copying it.
 */
#include "graphics/fonts/font_manager.h"

#include FT_MODULE_H

#include <new>
#include <utility>

#include "graphics/fonts/builtin/font_programs.h"
#include "graphics/fonts/font_instance.h"
#include "graphics/fonts/font_tables.h"

namespace {

// Sends FreeType's allocations to the core memory manager.
FT_MemoryRec_ g_core_memory = {
    .user = nullptr,
    .alloc = [](FT_Memory, long size) { return KW_AllocBytes(size); },
    .free = [](FT_Memory, void* block) { KW_Free(block); },
    .realloc = [](FT_Memory, long, long size, void* block) { return KW_ReallocBytes(block, size); },
};

FT_Library NewLibrary() {
  FT_Library library = nullptr;
  if (FT_New_Library(&g_core_memory, &library) != FT_Err_Ok) return nullptr;
  // A library from FT_New_Library has no font drivers until modules are added, so without this
  // call no face could be opened.
  FT_Add_Default_Modules(library);
  return library;
}

// "Arial", 700 and italic give "Arial,700,I". The last letter also keeps these keys apart from
// those of CollectionKey, which end in a digit, as both kinds share one map.
std::string NamedKey(std::string_view name, int weight, bool italic) {
  return std::string(name) + ',' + std::to_string(weight) + (italic ? ",I" : ",N");
}

std::string CollectionKey(size_t size, uint32_t checksum) {
  return std::to_string(size) + ':' + std::to_string(checksum);
}

}  // namespace

CKW_FontManager::CKW_FontManager(CKW_LockObject& engine_lock)
    : engine_lock_(engine_lock), mapper_(*this) {}

CKW_FontManager::~CKW_FontManager() {
  // The library frees its faces, and must do so before their data goes.
  const CKW_ScopedLock engine(engine_lock_);
  if (library_) FT_Done_Library(library_);
}

void CKW_FontManager::InstallSystemFontSource(UniqueSystemFontInfo source) {
  mapper_.SetSystemFontInfo(std::move(source));
}

std::optional<std::span<const uint8_t>> CKW_FontManager::GetBuiltinFont(int index) {
  if (index < 0 || index >= kBuiltinFontCount) return std::nullopt;
  return kBuiltinFontPrograms[index];
}

FT_Face CKW_FontManager::LoadMemoryFace(std::span<const uint8_t> data, int face_index) {
  const CKW_ScopedLock engine(engine_lock_);
  // Made on first use, under the engine lock. If that fails, library_ stays null, FreeType refuses
  // the call below, and the next load tries again.
  if (!library_) library_ = NewLibrary();
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library_, data.data(), static_cast<FT_Long>(data.size()), face_index,
                         &face) != FT_Err_Ok) {
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face, kFacePixelsPerEm, kFacePixelsPerEm) != FT_Err_Ok) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

FT_Face CKW_FontManager::FindNamedFace(std::string_view name, int weight, bool italic,
                                       std::span<const uint8_t>* data) try {
  const CKW_ScopedLock lock(lock_);
  const auto found = entries_.find(NamedKey(name, weight, italic));
  if (found == entries_.end()) return nullptr;
  if (data) *data = found->second.data.span();
  // A named entry holds exactly one face, and AddNamedFace erases the entry if loading failed, so
  // this is not null.
  return found->second.faces.begin()->second;
} catch (const std::bad_alloc&) {
  return nullptr;
}

FT_Face CKW_FontManager::AddNamedFace(std::string_view name, int weight, bool italic, FontData data,
                                      int face_index) try {
  const CKW_ScopedLock lock(lock_);
  // The entry comes first, so that no face is ever left without its data.
  const auto [entry, is_new] = entries_.try_emplace(
      NamedKey(name, weight, italic), CKW_FaceEntry{std::move(data), {{face_index, nullptr}}});
  FT_Face& face = entry->second.faces.begin()->second;
  // For a key already present, the stored face is returned, and the new bytes and index are
  // dropped.
  if (is_new) face = LoadMemoryFace(entry->second.data, face_index);
  if (face) return face;
  entries_.erase(entry);
  return nullptr;
} catch (const std::bad_alloc&) {
  return nullptr;
}

FT_Face CKW_FontManager::FindCollectionFace(uint32_t collection_size, uint32_t checksum,
                                            uint32_t face_offset,
                                            std::span<const uint8_t>* data) try {
  const CKW_ScopedLock lock(lock_);
  const auto found = entries_.find(CollectionKey(collection_size, checksum));
  if (found == entries_.end()) return nullptr;
  if (data) *data = found->second.data.span();
  return CollectionFace(found->second, face_offset);
} catch (const std::bad_alloc&) {
  return nullptr;
}

FT_Face CKW_FontManager::AddCollectionFace(uint32_t checksum, FontData data,
                                           uint32_t face_offset) try {
  const CKW_ScopedLock lock(lock_);
  const auto [entry, is_new] = entries_.try_emplace(CollectionKey(data.size(), checksum));
  // Bytes already stored are kept, since loaded faces may still read from them.
  if (is_new) entry->second.data = std::move(data);
  return CollectionFace(entry->second, face_offset);
} catch (const std::bad_alloc&) {
  return nullptr;
}

FT_Face CKW_FontManager::CollectionFace(CKW_FaceEntry& entry, uint32_t face_offset) {
  const int index = KW_TtcFaceIndex(entry.data, face_offset);
  // Creates an empty slot at the first request for this index. A failed load leaves it null, so a
  // later request tries again.
  FT_Face& face = entry.faces[index];
  if (!face) face = LoadMemoryFace(entry.data, index);
  return face;
}
