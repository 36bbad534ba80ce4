#include "settings/win32/overrides.h"

#include "platform/registry_key.h"
#include "settings/product.h"

namespace settings {

std::wstring OverrideOr(const wchar_t* name, std::wstring_view built_in) {
  return platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, kOverrideKey, KEY_READ | KEY_WOW64_32KEY)
      .ReadString(name)
      .value_or(std::wstring(built_in));
}

}  // namespace settings
