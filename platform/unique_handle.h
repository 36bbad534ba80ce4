// Owners for Windows handles, so that nothing is closed by hand.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

namespace platform {

// Owns a handle that `Close` releases. Both null and INVALID_HANDLE_VALUE mean "none".
template <class Handle, auto Close>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(Handle handle) : handle_(handle) {}
  UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueResource() { reset(); }

  explicit operator bool() const { return handle_ != Handle{} && handle_ != Invalid(); }
  Handle get() const { return handle_; }
  [[nodiscard]] Handle release() { return std::exchange(handle_, Handle{}); }

  void reset(Handle handle = Handle{}) {
    if (*this) Close(handle_);
    handle_ = handle;
  }

  // For functions that return the handle through a parameter.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  static Handle Invalid() {
    if constexpr (std::is_pointer_v<Handle>) {
      return static_cast<Handle>(INVALID_HANDLE_VALUE);
    } else {
      return Handle{};
    }
  }

  Handle handle_{};
};

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueFile = UniqueHandle;
using UniqueFind = UniqueResource<HANDLE, FindClose>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueDc = UniqueResource<HDC, DeleteDC>;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;
using UniqueIcon = UniqueResource<HICON, DestroyIcon>;
using UniqueBitmap = UniqueResource<HBITMAP, DeleteObject>;
using UniqueBrush = UniqueResource<HBRUSH, DeleteObject>;
using UniqueFont = UniqueResource<HFONT, DeleteObject>;
using UniquePen = UniqueResource<HPEN, DeleteObject>;
using UniqueRegion = UniqueResource<HRGN, DeleteObject>;

template <class T>
using UniqueLocalMemory = UniqueResource<T*, LocalFree>;

// Selects an object into a device context for the length of a scope.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  ~ScopedSelection() {
    if (previous_) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace platform
