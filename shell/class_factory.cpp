#include "shell/class_factory.h"

#include "shell/module.h"
#include "shell/zerbina.h"

namespace zerbina {
namespace {

class ClassFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (id != IID_IUnknown && id != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }

  STDMETHODIMP_(ULONG) AddRef() override {
    LockServer(TRUE);
    return 2;
  }

  STDMETHODIMP_(ULONG) Release() override {
    LockServer(FALSE);
    return 1;
  }

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && id != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return Guarded([&] { return CZerbina::Create(outer)->QueryInterface(id, object); });
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    auto& module = CZerbinaShellExtensionModule::Get();
    lock ? module.Lock() : module.Unlock();
    return S_OK;
  }
};

}  // namespace

IClassFactory& GetClassFactory() {
  static constinit ClassFactory factory;
  return factory;
}

}  // namespace zerbina
