#pragma once

#include <unknwn.h>

#include <atomic>
#include <tuple>
#include <utility>

#include "platform/com_ptr.h"

namespace platform {

// The IUnknown of a heap object that implements `Interfaces`. It is deleted with its last
// reference.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  virtual ~ComObject() = default;

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = FindInterface(id);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Override this to answer for the interfaces that those in the list derive from.
  virtual void* FindInterface(REFIID id) {
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    void* found = id == IID_IUnknown ? static_cast<First*>(this) : nullptr;
    ((found = id == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : found), ...);
    return found;
  }

 private:
  std::atomic<ULONG> references_ = 0;
};

template <class Object, class... Arguments>
ComPtr<Object> MakeComObject(Arguments&&... arguments) {
  return ComPtr<Object>(new Object(std::forward<Arguments>(arguments)...));
}

}  // namespace platform
