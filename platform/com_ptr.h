// Owners for COM's references, memory and apartments.
#pragma once

#include <objbase.h>

#include <utility>

#include "platform/unique_handle.h"

namespace platform {

// Holds one reference to a COM object.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes a reference of its own; see Adopt.
  explicit ComPtr(Interface* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(other.release()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Takes over the caller's reference.
  static ComPtr Adopt(Interface* object) {
    ComPtr owner;
    owner.object_ = object;
    return owner;
  }

  explicit operator bool() const { return object_ != nullptr; }
  Interface* operator->() const { return object_; }
  Interface* get() const { return object_; }
  [[nodiscard]] Interface* release() { return std::exchange(object_, nullptr); }

  void reset() {
    if (Interface* object = release()) object->Release();
  }

  // For functions that return the object through a parameter.
  Interface** put() {
    reset();
    return &object_;
  }

  // Another interface of the object; empty when it has none such.
  template <class Other>
  ComPtr<Other> As() const {
    ComPtr<Other> other;
    if (object_) object_->QueryInterface(IID_PPV_ARGS(other.put()));
    return other;
  }

 private:
  Interface* object_ = nullptr;
};

template <class T>
using UniqueComMemory = UniqueResource<T*, CoTaskMemFree>;

// Keeps the calling thread in a single-threaded apartment for the length of a scope.
class ComApartment {
 public:
  ComApartment() : result_(CoInitialize(nullptr)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (*this) CoUninitialize();
  }

  explicit operator bool() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

}  // namespace platform
