// What the stand-ins that displace one of the system's COM classes share.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/com_object.h"
#include "platform/registry_key.h"

namespace testbed {

// Makes its objects with a function, which gives null to make the creation fail.
class ClassFactory final : public platform::ComObject<IClassFactory> {
 public:
  using Maker = std::function<platform::ComPtr<IUnknown>()>;

  explicit ClassFactory(Maker make) : make_(std::move(make)) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    const platform::ComPtr<IUnknown> made = make_();
    return made ? made->QueryInterface(id, object) : E_FAIL;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  const Maker make_;
};

// The key whose default value names the library that serves a class.
inline platform::RegistryKey ServerKey(REFCLSID class_id) {
  platform::UniqueComMemory<wchar_t> text;
  StringFromCLSID(class_id, text.put());
  return platform::RegistryKey::Create(HKEY_CLASSES_ROOT,
                                       L"CLSID\\" + std::wstring(text.get()) + L"\\InprocServer32");
}

}  // namespace testbed
