#pragma once

#include "core/object.h"

// Room for the platform's recursive lock, so that users need no platform header.
struct KW_CriticalSection {
  alignas(8) unsigned char storage[48];
};

void KWCRT_InitLock(KW_CriticalSection* lock);
void KWCRT_DestroyLock(KW_CriticalSection* lock);
void KWCRT_Lock(KW_CriticalSection* lock);
void KWCRT_Unlock(KW_CriticalSection* lock);

// The same operations, doing nothing for a null lock.
inline void KW_InitLock(KW_CriticalSection* lock) {
  if (lock) KWCRT_InitLock(lock);
}
inline void KW_DestroyLock(KW_CriticalSection* lock) {
  if (lock) KWCRT_DestroyLock(lock);
}
inline void KW_Lock(KW_CriticalSection* lock) {
  if (lock) KWCRT_Lock(lock);
}
inline void KW_Unlock(KW_CriticalSection* lock) {
  if (lock) KWCRT_Unlock(lock);
}

// Owns one lock; a base class or a member.
class CKW_LockObject : public CKW_Object {
 public:
  CKW_LockObject() { KW_InitLock(&lock_); }
  CKW_LockObject(const CKW_LockObject&) = delete;
  CKW_LockObject& operator=(const CKW_LockObject&) = delete;
  ~CKW_LockObject() { KW_DestroyLock(&lock_); }

  KW_CriticalSection* GetLock() const { return &lock_; }

 private:
  mutable KW_CriticalSection lock_;
};

// Holds a lock, which may be null, until the end of the scope.
class [[nodiscard]] CKW_ScopedLock {
 public:
  explicit CKW_ScopedLock(KW_CriticalSection* lock) : lock_(lock) { KW_Lock(lock_); }
  explicit CKW_ScopedLock(const CKW_LockObject& owner) : CKW_ScopedLock(owner.GetLock()) {}
  CKW_ScopedLock(const CKW_ScopedLock&) = delete;
  CKW_ScopedLock& operator=(const CKW_ScopedLock&) = delete;
  ~CKW_ScopedLock() { KW_Unlock(lock_); }

 private:
  KW_CriticalSection* lock_;
};
