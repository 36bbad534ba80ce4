#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class CKW_MemoryManager;

// Allocation flag: a failure is not reported to the out-of-memory handler.
inline constexpr uint32_t kAllocMayFail = 1;

// Where the memory manager gets its memory. Every entry receives the table itself.
struct KW_SystemAllocator {
  void* (*Alloc)(KW_SystemAllocator* table, size_t size, uint32_t flags);
  void* (*AllocDebug)(KW_SystemAllocator* table, size_t size, uint32_t flags, const char* file,
                      int line);
  void* (*Realloc)(KW_SystemAllocator* table, void* block, size_t size, uint32_t flags);
  void* (*ReallocDebug)(KW_SystemAllocator* table, void* block, size_t size, uint32_t flags,
                        const char* file, int line);
  void (*reserved_before_free[2])() = {};
  void (*Free)(KW_SystemAllocator* table, void* block, uint32_t flags);
  void (*reserved_after_free[3])() = {};
};

// The default entries: the C runtime's heap.
void* KW_SystemAlloc(KW_SystemAllocator* table, size_t size, uint32_t flags);
void* KW_SystemRealloc(KW_SystemAllocator* table, void* block, size_t size, uint32_t flags);
void KW_SystemFree(KW_SystemAllocator* table, void* block, uint32_t flags);

// Observers of the memory manager; they also hear of failed allocations. Any entry may be null.
struct KW_AllocationHooks {
  void (*AfterAlloc)(CKW_MemoryManager* manager, void* result, size_t size,
                     uint32_t flags) = nullptr;
  void (*AfterAllocDebug)(CKW_MemoryManager* manager, void* result, size_t size, uint32_t flags,
                          const char* file, int line) = nullptr;
  void (*AfterRealloc)(CKW_MemoryManager* manager, void* old_block, void* result, size_t size,
                       uint32_t flags) = nullptr;
  void (*AfterReallocDebug)(CKW_MemoryManager* manager, void* old_block, void* result, size_t size,
                            uint32_t flags, const char* file, int line) = nullptr;
  void (*BeforeFree)(CKW_MemoryManager* manager, void* block, uint32_t flags) = nullptr;
};

// Directs the memory of a container, a stream or an XML tree. Wherever one is taken, null stands
// for the memory manager.
struct IKW_Allocator {
  void* (*AllocDebug)(IKW_Allocator* allocator, size_t size, const char* file, int line);
  void* (*Alloc)(IKW_Allocator* allocator, size_t size);
  void* (*ReallocDebug)(IKW_Allocator* allocator, void* block, size_t size, const char* file,
                        int line);
  void* (*Realloc)(IKW_Allocator* allocator, void* block, size_t size);
  void (*Free)(IKW_Allocator* allocator, void* block);
  CKW_MemoryManager* manager;
};

// The entries of the manager's own allocator record.
void* KW_DefaultAllocDebug(IKW_Allocator* allocator, size_t size, const char* file, int line);
void* KW_DefaultAlloc(IKW_Allocator* allocator, size_t size);
void* KW_DefaultReallocDebug(IKW_Allocator* allocator, void* block, size_t size, const char* file,
                             int line);
void* KW_DefaultRealloc(IKW_Allocator* allocator, void* block, size_t size);
void KW_DefaultFree(IKW_Allocator* allocator, void* block);

// The source of all the library's memory. It takes no lock: change its fields only while no other
// thread allocates.
class CKW_MemoryManager {
 public:
  constexpr explicit CKW_MemoryManager(KW_SystemAllocator* system_allocator)
      : system(system_allocator) {}
  CKW_MemoryManager(const CKW_MemoryManager&) = delete;
  CKW_MemoryManager& operator=(const CKW_MemoryManager&) = delete;

  void* Alloc(size_t size, uint32_t flags);
  void* AllocDebug(size_t size, uint32_t flags, const char* file, int line);
  // A failure leaves the old block as it was.
  void* Realloc(void* block, size_t size, uint32_t flags);
  void* ReallocDebug(void* block, size_t size, uint32_t flags, const char* file, int line);
  void Free(void* block, uint32_t flags);
  // The handler's result, 0 without one. A failed allocation is never retried.
  int ReportOutOfMemory();

  KW_SystemAllocator* system;
  const KW_AllocationHooks* hooks = nullptr;
  int (*out_of_memory_handler)(CKW_MemoryManager* manager, void* user_data) = nullptr;
  void* user_data = nullptr;
  IKW_Allocator default_allocator = {KW_DefaultAllocDebug, KW_DefaultAlloc, KW_DefaultReallocDebug,
                                     KW_DefaultRealloc,    KW_DefaultFree,  this};

 private:
  void* Checked(void* result, uint32_t flags);
};

CKW_MemoryManager* KW_GetMemoryManager();

// Whether count x unit is between 1 and kMaxSize. An excess is reported as out of memory.
bool KW_CheckAllocSize(size_t count, size_t unit, uint32_t flags = 0);

// Uninitialised memory; null for an empty or oversized request and when memory runs out.
void* KW_Alloc(size_t count, size_t unit, uint32_t flags = 0);
// A null block allocates; a failure leaves the old block valid.
void* KW_Realloc(void* block, size_t count, size_t unit, uint32_t flags = 0);
// The same without the size check, for the memory hooks of other libraries.
void* KW_AllocBytes(size_t size, uint32_t flags = 0);
void* KW_ReallocBytes(void* block, size_t size, uint32_t flags = 0);
void KW_Free(void* block, uint32_t flags = 0);

// Through the allocator, or the memory manager when it is null. Null blocks are allowed.
void* KW_AllocFrom(size_t size, IKW_Allocator* allocator);
void* KW_ReallocFrom(void* block, size_t size, IKW_Allocator* allocator);
void KW_FreeFrom(void* block, IKW_Allocator* allocator);

// Constructs a T in the allocator's memory; null when there is none.
template <class T, class... Arguments>
T* KW_NewFrom(IKW_Allocator* allocator, Arguments&&... arguments) {
  void* memory = KW_AllocFrom(sizeof(T), allocator);
  return memory ? ::new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
}

template <class T>
void KW_DeleteFrom(IKW_Allocator* allocator, T* object) {
  if (!object) return;
  object->~T();
  KW_FreeFrom(object, allocator);
}

// Returns the destination, or null for a size of 0.
void* KW_MemCopy(void* destination, const void* source, size_t size);
