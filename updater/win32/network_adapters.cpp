#include "updater/win32/network_adapters.h"

#include <winsock2.h>

#include <iphlpapi.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/registry_key.h"
#include "updater/url.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

using platform::RegistryKey;

constexpr wchar_t kConnectionsKey[] =
    L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
constexpr wchar_t kAdapterClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
constexpr DWORD kPhysicalCharacteristic = 0x4;

bool IsPciAdapter(const std::wstring& name) {
  return ReadRegistryText(HKEY_LOCAL_MACHINE, kConnectionsKey + name + L"\\Connection",
                          L"PnpInstanceID")
      .starts_with(L"PCI");
}

bool IsPhysicalAdapter(const std::wstring& name) {
  const auto drivers = RegistryKey::Open(HKEY_LOCAL_MACHINE, kAdapterClassKey);
  wchar_t subkey[MAX_PATH];
  for (DWORD i = 0; RegEnumKeyW(drivers.get(), i, subkey, MAX_PATH) == ERROR_SUCCESS; ++i) {
    const auto driver = RegistryKey::Open(drivers.get(), subkey);
    if (driver.ReadString(L"NetCfgInstanceId") == name &&
        (driver.ReadDword(L"Characteristics").value_or(0) & kPhysicalCharacteristic)) {
      return true;
    }
  }
  return false;
}

// The first element heads a linked list that lives in the rest of the vector.
std::vector<IP_ADAPTER_INFO> ListAdapters() {
  std::vector<IP_ADAPTER_INFO> adapters;
  ULONG size = 0;
  ULONG status;
  do {
    adapters.resize(size / sizeof(IP_ADAPTER_INFO) + 1);
    size = static_cast<ULONG>(adapters.size() * sizeof(IP_ADAPTER_INFO));
    status = GetAdaptersInfo(adapters.data(), &size);
  } while (status == ERROR_BUFFER_OVERFLOW);
  if (status != ERROR_SUCCESS) adapters.clear();
  return adapters;
}

std::string FormatAddress(const IP_ADAPTER_INFO& adapter) {
  std::string text;
  for (size_t i = 0; i < std::min<size_t>(adapter.AddressLength, std::size(adapter.Address)); ++i) {
    text += (i > 0 ? "-" : "") + ByteToHex(adapter.Address[i]);
  }
  return text;
}

}  // namespace

std::wstring GetMacAddressList() {
  const std::vector<IP_ADAPTER_INFO> adapters = ListAdapters();
  if (adapters.empty()) return {};
  std::string list;
  for (const IP_ADAPTER_INFO* adapter = adapters.data(); adapter; adapter = adapter->Next) {
    const std::wstring name = AnsiToWide(adapter->AdapterName);
    if (IsPciAdapter(name) || IsPhysicalAdapter(name)) {
      list += (list.empty() ? "" : "|") + FormatAddress(*adapter);
    }
  }
  return AnsiToWide(list);
}

}  // namespace updater
