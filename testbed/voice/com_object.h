/*
 * Supplies reference counting for COM objects of one interface and keeps an Engine's tally of
 * those alive. The last Release() deletes the object, whose destructor lowers the tally, so the
 * engine must outlive its objects.
 */
#pragma once

#include <windows.h>

#include <sapi.h>

#include "platform/com_ptr.h"
#include "testbed/voice/engine.h"

namespace voice {

// The IUnknown of an object with one interface. It starts without references.
template <class Interface>
class ComObject : public Interface {
 public:
  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    *object = id == __uuidof(Interface) || id == __uuidof(IUnknown) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // The count is not atomic, so an object belongs to one thread.
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    // Kept in a local variable because the member is gone after the deletion.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  ULONG references_ = 0;
};

// One that the engine counts.
template <class Interface>
class EngineObject : public ComObject<Interface> {
 public:
  explicit EngineObject(Engine& engine) : engine_(engine) { ++engine_.live_objects; }

 protected:
  ~EngineObject() override { --engine_.live_objects; }

  Engine& engine_;
};

}  // namespace voice
