#pragma once

#include <string>

namespace updater {

// The hardware addresses of the PCI and physical network adapters, "00-1A-...|00-2B-...". Empty
// when there are none, or the system cannot list them.
std::wstring GetMacAddressList();

}  // namespace updater
