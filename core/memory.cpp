/*
 * Passes memory requests through one process-wide manager to a replaceable table of system
 * functions, which starts out as the C runtime's heap. KW_Alloc and KW_Realloc check the size and
 * then join the unchecked byte functions, which call the manager. The manager calls the system
 * table, then the hooks, and lastly reports a failure unless the flags forbid it. The functions
 * ending in From choose between a caller's allocator and this path, so a block must be freed with
 * the same allocator that supplied it.
 */
#include "core/memory.h"

#include <cstdlib>
#include <cstring>

#include "core/checked_math.h"

namespace {

// The debug entries drop the file and line and share the plain functions, so blocks from either
// kind can go to the same Free.
constinit KW_SystemAllocator heap_allocator = {
    .Alloc = KW_SystemAlloc,
    .AllocDebug = [](KW_SystemAllocator* table, size_t size, uint32_t flags, const char*,
                     int) { return KW_SystemAlloc(table, size, flags); },
    .Realloc = KW_SystemRealloc,
    .ReallocDebug = [](KW_SystemAllocator* table, void* block, size_t size, uint32_t flags,
                       const char*, int) { return KW_SystemRealloc(table, block, size, flags); },
    .Free = KW_SystemFree,
};

// Constant-initialised, so that constructors of other static objects may already allocate.
constinit CKW_MemoryManager process_manager(&heap_allocator);

}  // namespace

void* KW_SystemAlloc(KW_SystemAllocator*, size_t size, uint32_t) { return std::malloc(size); }

void* KW_SystemRealloc(KW_SystemAllocator*, void* block, size_t size, uint32_t) {
  // For 0 bytes realloc frees the block and returns null, which callers take for "block kept".
  return std::realloc(block, size == 0 ? 1 : size);
}

void KW_SystemFree(KW_SystemAllocator*, void* block, uint32_t) { std::free(block); }

// This and the next four entries find the manager through the allocator record. They pass flags of
// 0, so a failed allocation reaches the out-of-memory handler.
void* KW_DefaultAllocDebug(IKW_Allocator* allocator, size_t size, const char* file, int line) {
  return allocator->manager->AllocDebug(size, 0, file, line);
}

void* KW_DefaultAlloc(IKW_Allocator* allocator, size_t size) {
  return allocator->manager->Alloc(size, 0);
}

void* KW_DefaultReallocDebug(IKW_Allocator* allocator, void* block, size_t size, const char* file,
                             int line) {
  return allocator->manager->ReallocDebug(block, size, 0, file, line);
}

void* KW_DefaultRealloc(IKW_Allocator* allocator, void* block, size_t size) {
  return allocator->manager->Realloc(block, size, 0);
}

void KW_DefaultFree(IKW_Allocator* allocator, void* block) { allocator->manager->Free(block, 0); }

void* CKW_MemoryManager::Alloc(size_t size, uint32_t flags) {
  void* result = system->Alloc(system, size, flags);
  // The hook runs before Checked, so it sees a null result before the out-of-memory handler is
  // called.
  if (hooks && hooks->AfterAlloc) hooks->AfterAlloc(this, result, size, flags);
  return Checked(result, flags);
}

void* CKW_MemoryManager::AllocDebug(size_t size, uint32_t flags, const char* file, int line) {
  void* result = system->AllocDebug(system, size, flags, file, line);
  if (hooks && hooks->AfterAllocDebug) {
    hooks->AfterAllocDebug(this, result, size, flags, file, line);
  }
  return Checked(result, flags);
}

void* CKW_MemoryManager::Realloc(void* block, size_t size, uint32_t flags) {
  void* result = system->Realloc(system, block, size, flags);
  // After a successful call the old block may already be gone, so a hook can use `block` as an
  // address but must not read through it.
  if (hooks && hooks->AfterRealloc) hooks->AfterRealloc(this, block, result, size, flags);
  return Checked(result, flags);
}

void* CKW_MemoryManager::ReallocDebug(void* block, size_t size, uint32_t flags, const char* file,
                                      int line) {
  void* result = system->ReallocDebug(system, block, size, flags, file, line);
  if (hooks && hooks->AfterReallocDebug) {
    hooks->AfterReallocDebug(this, block, result, size, flags, file, line);
  }
  return Checked(result, flags);
}

void CKW_MemoryManager::Free(void* block, uint32_t flags) {
  if (!block) return;
  // The hook comes first so that it can still read the block. It is not called for null.
  if (hooks && hooks->BeforeFree) hooks->BeforeFree(this, block, flags);
  system->Free(system, block, flags);
}

int CKW_MemoryManager::ReportOutOfMemory() {
  return out_of_memory_handler ? out_of_memory_handler(this, user_data) : 0;
}

void* CKW_MemoryManager::Checked(void* result, uint32_t flags) {
  // The handler's return value is ignored here: the caller gets null whatever the handler does.
  if (!result && !(flags & kAllocMayFail)) ReportOutOfMemory();
  return result;
}

CKW_MemoryManager* KW_GetMemoryManager() { return &process_manager; }

bool KW_CheckAllocSize(size_t count, size_t unit, uint32_t flags) {
  // An empty request is refused silently, without calling the handler, unlike a product that is
  // too large.
  if (count == 0 || unit == 0) return false;
  if (CheckedProduct(count, unit)) return true;
  if (!(flags & kAllocMayFail)) process_manager.ReportOutOfMemory();
  return false;
}

void* KW_Alloc(size_t count, size_t unit, uint32_t flags) {
  return KW_CheckAllocSize(count, unit, flags) ? KW_AllocBytes(count * unit, flags) : nullptr;
}

void* KW_Realloc(void* block, size_t count, size_t unit, uint32_t flags) {
  // A refused size leaves the block untouched. In particular, a count of 0 does not free it.
  if (!KW_CheckAllocSize(count, unit, flags)) return nullptr;
  return KW_ReallocBytes(block, count * unit, flags);
}

void* KW_AllocBytes(size_t size, uint32_t flags) { return process_manager.Alloc(size, flags); }

void* KW_ReallocBytes(void* block, size_t size, uint32_t flags) {
  // A null block takes the allocation path, so the AfterAlloc hook hears of it rather than
  // AfterRealloc.
  return block ? process_manager.Realloc(block, size, flags) : KW_AllocBytes(size, flags);
}

void KW_Free(void* block, uint32_t flags) { process_manager.Free(block, flags); }

void* KW_AllocFrom(size_t size, IKW_Allocator* allocator) {
  // An allocator receives the size unchecked, even 0; without one, KW_Alloc returns null for 0.
  return allocator ? allocator->Alloc(allocator, size) : KW_Alloc(size, 1);
}

void* KW_ReallocFrom(void* block, size_t size, IKW_Allocator* allocator) {
  // The allocator's Realloc entry therefore need not handle a null block when called from here.
  if (!block) return KW_AllocFrom(size, allocator);
  return allocator ? allocator->Realloc(allocator, block, size) : KW_Realloc(block, size, 1);
}

void KW_FreeFrom(void* block, IKW_Allocator* allocator) {
  if (!block) return;
  if (allocator) {
    allocator->Free(allocator, block);
  } else {
    KW_Free(block);
  }
}

void* KW_MemCopy(void* destination, const void* source, size_t size) {
  // The two ranges must not overlap, as memcpy requires. For a size of 0 neither pointer is used,
  // and the null result is no failure.
  return size == 0 ? nullptr : std::memcpy(destination, source, size);
}
