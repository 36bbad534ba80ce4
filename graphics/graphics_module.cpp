#include "graphics/graphics_module.h"

#include "graphics/fonts/font_manager.h"
#include "graphics/fonts/glyph_cache.h"

namespace {

CKW_GraphicsModule* g_module = nullptr;

}  // namespace

CKW_GraphicsModule::CKW_GraphicsModule()
    : font_manager_(std::make_unique<CKW_FontManager>(engine_lock_)) {}

CKW_GraphicsModule::~CKW_GraphicsModule() = default;

void CKW_GraphicsModule::CreatePlatformData() {
  platform_data_ = PlatformData::Create();
  if (font_manager_) font_manager_->InstallSystemFontSource(KW_CreateSystemFontInfo());
}

CKW_FaceCacheMap* CKW_GraphicsModule::GetFaceCacheMap() {
  if (!face_cache_map_) face_cache_map_ = std::make_unique<CKW_FaceCacheMap>();
  return face_cache_map_.get();
}

void KW_CreateGraphicsModule() {
  if (g_module) return;
  g_module = new CKW_GraphicsModule;
  if (g_module) g_module->CreatePlatformData();
}

CKW_GraphicsModule* KW_GetGraphicsModule() { return g_module; }

void KW_DestroyGraphicsModule() {
  delete g_module;
  g_module = nullptr;
}
