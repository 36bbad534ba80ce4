#pragma once

#include <memory>

#include "core/lock.h"
#include "core/object.h"
#include "graphics/codec_access.h"

class CKW_FaceCacheMap;
class CKW_FontManager;

// What the engine keeps for the platform's own drawing interfaces.
class PlatformData : public CKW_Object {
 public:
  // Null where the engine draws on no device of the platform.
  static std::unique_ptr<PlatformData> Create();

  virtual ~PlatformData() = default;
};

// Owns what the whole engine shares. The application sets `codec_modules` once it has made it.
class CKW_GraphicsModule : public CKW_Object, public CodecAccess {
 public:
  ~CKW_GraphicsModule();

  // Held around every FreeType call, and always the last lock to be taken.
  CKW_LockObject& engine_lock() { return engine_lock_; }

  // Each of these is null if memory ran out when it was to be made.
  CKW_FontManager* font_manager() { return font_manager_.get(); }
  PlatformData* platform_data() { return platform_data_.get(); }
  CKW_FaceCacheMap* GetFaceCacheMap();

 private:
  friend void KW_CreateGraphicsModule();

  CKW_GraphicsModule();
  void CreatePlatformData();

  // Destroyed from the last to the first.
  std::unique_ptr<PlatformData> platform_data_;
  CKW_LockObject engine_lock_;
  std::unique_ptr<CKW_FontManager> font_manager_;
  std::unique_ptr<CKW_FaceCacheMap> face_cache_map_;
};

// Makes the process's one module, unless it exists. Call it before any other use of the engine.
void KW_CreateGraphicsModule();
CKW_GraphicsModule* KW_GetGraphicsModule();
void KW_DestroyGraphicsModule();
