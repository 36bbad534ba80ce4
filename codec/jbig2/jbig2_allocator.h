#pragma once

#include <cstdint>

#include "core/object.h"

// Where the JBIG2 decoder gets its memory and sends its messages.
class CJBig2_Module {
 public:
  // All give null for a size of 0, for one that does not fit, and when memory runs out.
  virtual void* Alloc(uint32_t size) = 0;
  virtual void* AllocArray(uint32_t count, uint32_t unit) = 0;
  virtual void* AllocArray3(uint32_t a, uint32_t b, uint32_t c) = 0;
  virtual void* Realloc(void* block, uint32_t size) = 0;
  virtual void Free(void* block) = 0;

  // The formats are printf's. Messages are discarded unless these are overridden.
  virtual void Error(const char* /*format*/, ...) {}
  virtual void Warning(const char* /*format*/, ...) {}

 protected:
  ~CJBig2_Module() = default;
};

// Allocates through the core memory manager.
class CPDF_Jbig2Interface final : public CKW_Object, public CJBig2_Module {
 public:
  void* Alloc(uint32_t size) override;
  void* AllocArray(uint32_t count, uint32_t unit) override;
  void* AllocArray3(uint32_t a, uint32_t b, uint32_t c) override;
  void* Realloc(void* block, uint32_t size) override;
  void Free(void* block) override;
};
