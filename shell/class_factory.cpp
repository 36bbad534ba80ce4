#include "shell/class_factory.h"

#include "platform/com_object.h"
#include "shell/module.h"
#include "shell/zerbina.h"

namespace zerbina {
namespace {

class ClassFactory final : public platform::ComObject<IClassFactory> {
 public:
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

 private:
  const ModuleLock module_lock_;
};

}  // namespace

platform::ComPtr<IClassFactory> CreateClassFactory() {
  return platform::ComPtr<IClassFactory>(new ClassFactory);
}

}  // namespace zerbina
