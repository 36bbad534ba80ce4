#pragma once

#include <cstdint>
#include <memory>

#include "core/attached_data.h"
#include "core/lock.h"
#include "core/object.h"

class CCodec_ModuleManager;

// The places of the page, render and debug modules of a PDF engine. These programs carry no such
// engine, so the definitions are empty.
class CPDF_PageModuleDef : public CKW_Object {
 public:
  virtual ~CPDF_PageModuleDef() = default;
};

class CPDF_RenderModuleDef : public CKW_Object {
 public:
  virtual ~CPDF_RenderModuleDef() = default;
};

class CPDF_DebugModuleDef : public CKW_Object {};

// The process-wide record of the PDF modules. The application creates it at start-up, gives it the
// codec modules, and destroys it at the end.
class CPDF_ModuleManager : public CKW_LockObject {
 public:
  static constexpr int32_t kVersion = 512;

  // Replaces any earlier instance. When memory runs out there is none afterwards.
  static void Create();
  // Null before Create and after Destroy.
  static CPDF_ModuleManager* Get();
  static void Destroy();

  // The application's.
  CCodec_ModuleManager* codec_modules = nullptr;
  const std::unique_ptr<CPDF_PageModuleDef> page_module = std::make_unique<CPDF_PageModuleDef>();
  const std::unique_ptr<CPDF_RenderModuleDef> render_module =
      std::make_unique<CPDF_RenderModuleDef>();
  const std::unique_ptr<CPDF_DebugModuleDef> debug_module = std::make_unique<CPDF_DebugModuleDef>();
  CKW_MemoryManager* const memory_manager = KW_GetMemoryManager();
  // Freed with the manager.
  CKW_AttachedDataList attached_data;

 private:
  CPDF_ModuleManager() = default;
};
