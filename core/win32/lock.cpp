/*
 * Builds a CRITICAL_SECTION inside the lock's own storage, so a lock must be initialized before
 * use and stay at its address until destroyed.
 */
#include "core/lock.h"

#include <windows.h>

namespace {

// Stops the build where the storage is too small.
static_assert(sizeof(CRITICAL_SECTION) <= sizeof(KW_CriticalSection) &&
              alignof(CRITICAL_SECTION) <= alignof(KW_CriticalSection));

CRITICAL_SECTION* Section(KW_CriticalSection* lock) {
  return reinterpret_cast<CRITICAL_SECTION*>(lock->storage);
}

}  // namespace

void KWCRT_InitLock(KW_CriticalSection* lock) {
  InitializeCriticalSectionAndSpinCount(Section(lock), 0);
}

void KWCRT_DestroyLock(KW_CriticalSection* lock) { DeleteCriticalSection(Section(lock)); }

void KWCRT_Lock(KW_CriticalSection* lock) { EnterCriticalSection(Section(lock)); }

void KWCRT_Unlock(KW_CriticalSection* lock) { LeaveCriticalSection(Section(lock)); }
