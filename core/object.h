#pragma once

#include <cstddef>

#include "core/memory.h"

// The root of heap objects that live in the memory manager's memory. Nothing is thrown: `new` and
// std::make_unique give null when memory runs out, so test their result.
class CKW_Object {
 public:
  static void* operator new(size_t size) noexcept { return KW_AllocBytes(size); }
  static void* operator new[](size_t size) noexcept { return KW_AllocBytes(size); }
  static void operator delete(void* object) noexcept { KW_Free(object); }
  static void operator delete[](void* objects) noexcept { KW_Free(objects); }
};
