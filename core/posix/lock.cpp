#include "core/lock.h"

#include <mutex>

namespace {

static_assert(sizeof(std::recursive_mutex) <= sizeof(KW_CriticalSection) &&
              alignof(std::recursive_mutex) <= alignof(KW_CriticalSection));

std::recursive_mutex* Mutex(KW_CriticalSection* lock) {
  return std::launder(reinterpret_cast<std::recursive_mutex*>(lock->storage));
}

}  // namespace

void KWCRT_InitLock(KW_CriticalSection* lock) { ::new (lock->storage) std::recursive_mutex; }

void KWCRT_DestroyLock(KW_CriticalSection* lock) { Mutex(lock)->~recursive_mutex(); }

void KWCRT_Lock(KW_CriticalSection* lock) { Mutex(lock)->lock(); }

void KWCRT_Unlock(KW_CriticalSection* lock) { Mutex(lock)->unlock(); }
