// ZerbinaShellExtension: the entry points of the in-process COM server.
#include "shell/class_factory.h"
#include "shell/module.h"
#include "shell/registration.h"
#include "shell/zerbina_interface.h"

using zerbina::Guarded;
using zerbina::Scope;

STDAPI DllCanUnloadNow() {
  return zerbina::CZerbinaShellExtensionModule::Get().IsLocked() ? S_FALSE : S_OK;
}

STDAPI DllGetClassObject(REFCLSID class_id, REFIID interface_id, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (class_id != CLSID_Zerbina) return CLASS_E_CLASSNOTAVAILABLE;
  return Guarded(
      [&] { return zerbina::CreateClassFactory()->QueryInterface(interface_id, object); });
}

STDAPI DllRegisterServer() {
  return Guarded([] { return zerbina::RegisterServer(Scope::kMachine); });
}

STDAPI DllUnregisterServer() {
  return Guarded([] { return zerbina::UnregisterServer(Scope::kMachine); });
}

STDAPI DllInstall(BOOL install, const wchar_t* command_line) {
  const bool for_user = command_line && _wcsicmp(command_line, L"user") == 0;
  const Scope scope = for_user ? Scope::kUser : Scope::kMachine;
  return Guarded([&] {
    if (!install) return zerbina::UnregisterServer(scope);
    const HRESULT result = zerbina::RegisterServer(scope);
    if (FAILED(result)) zerbina::UnregisterServer(scope);
    return result;
  });
}
