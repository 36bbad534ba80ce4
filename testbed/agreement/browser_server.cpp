// The COM server of the stand-in browser control. Registering it displaces Wine's own control.
#include <exdisp.h>

#include "platform/paths.h"
#include "platform/resources.h"
#include "testbed/agreement/browser_control.h"
#include "testbed/com_server.h"

STDAPI DllGetClassObject(REFCLSID, REFIID id, void** object) {
  return platform::MakeComObject<testbed::ClassFactory>(testbed::CreateBrowserControl)
      ->QueryInterface(id, object);
}

STDAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  return testbed::ServerKey(CLSID_WebBrowser).WriteString(nullptr, library) ? S_OK : E_FAIL;
}
