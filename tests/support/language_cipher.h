#pragma once

#include <string>
#include <string_view>

#include "core/crypto/rc4.h"
#include "settings/product.h"

namespace test {

// The bytes of a language file that holds this document.
inline std::string Enciphered(std::string xml) {
  const std::wstring_view setting = settings::kLanguageFileKey.built_in;
  const std::string key(setting.begin(), setting.end());
  Rc4CryptBuffer(reinterpret_cast<uint8_t*>(xml.data()), xml.size(),
                 reinterpret_cast<const uint8_t*>(key.data()), key.size());
  return xml;
}

}  // namespace test
