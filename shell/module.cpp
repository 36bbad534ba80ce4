#include "shell/module.h"

#include "platform/paths.h"
#include "platform/resources.h"

// With this before it, the header defines the ids that it otherwise only declares.
#include <initguid.h>

#include "shell/zerbina_interface.h"

namespace zerbina {

CZerbinaShellExtensionModule& CZerbinaShellExtensionModule::Get() {
  static constinit CZerbinaShellExtensionModule module;
  return module;
}

HRESULT CZerbinaShellExtensionModule::LoadTypeLibrary(platform::ComPtr<ITypeLib>& library) {
  const std::wstring path = platform::GetModulePath(platform::CurrentModule());
  return LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put());
}

}  // namespace zerbina
