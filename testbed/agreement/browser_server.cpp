// The COM server of the stand-in browser control. Registering it displaces Wine's own control.
#include <exdisp.h>

#include "platform/com_object.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/resources.h"
#include "testbed/agreement/browser_control.h"

namespace {

class Factory final : public platform::ComObject<IClassFactory> {
  STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override {
    return testbed::CreateBrowserControl()->QueryInterface(id, object);
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

}  // namespace

STDAPI DllGetClassObject(REFCLSID, REFIID id, void** object) {
  return platform::MakeComObject<Factory>()->QueryInterface(id, object);
}

STDAPI DllRegisterServer() {
  platform::UniqueComMemory<wchar_t> class_id;
  StringFromCLSID(CLSID_WebBrowser, class_id.put());
  const auto key = platform::RegistryKey::Create(
      HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(class_id.get()) + L"\\InprocServer32");
  return key.WriteString(nullptr, platform::GetModulePath(platform::CurrentModule())) ? S_OK
                                                                                      : E_FAIL;
}
