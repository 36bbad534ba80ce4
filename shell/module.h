#pragma once

#include <windows.h>

#include <oleauto.h>

#include <atomic>
#include <new>

#include "platform/com_ptr.h"

namespace zerbina {

// What the library keeps from its loading to its unloading.
class CZerbinaShellExtensionModule {
 public:
  static CZerbinaShellExtensionModule& Get();

  void Lock() { ++lock_count_; }
  void Unlock() { --lock_count_; }
  bool IsLocked() const { return lock_count_ != 0; }

  // The type library in this library's resources, whether it is registered or not.
  static HRESULT LoadTypeLibrary(platform::ComPtr<ITypeLib>& library);

 private:
  std::atomic<long> lock_count_ = 0;
};

// Keeps the library loaded for as long as it lives.
class ModuleLock {
 public:
  ModuleLock() { CZerbinaShellExtensionModule::Get().Lock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock() { CZerbinaShellExtensionModule::Get().Unlock(); }
};

// Runs the body of a COM method. No exception may reach the file manager.
template <class Body>
HRESULT Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace zerbina
