#include "language/language_file.h"

#include "core/checked_math.h"
#include "core/crypto/rc4.h"

namespace language {

LanguageTree ParseLanguageFile(std::wstring_view file_name, std::string contents,
                               std::string_view key) {
  if (file_name.find(L"mts_") == file_name.npos) {
    if (key.empty()) return nullptr;
    Rc4CryptBuffer(reinterpret_cast<uint8_t*>(contents.data()), contents.size(),
                   reinterpret_cast<const uint8_t*>(key.data()), key.size());
  }
  return CXML_ElementNode::ParseBuffer(contents.data(), SaturatingCast<int32_t>(contents.size()));
}

}  // namespace language
