#include "language/language_file.h"

#include "core/checked_math.h"
#include "core/crypto/rc4.h"
#include "core/xml/reader.h"

namespace language {
namespace {

// False when the file would need a key and there is none.
bool Decipher(std::wstring_view file_name, std::string& contents, std::string_view key) {
  if (file_name.find(L"mts_") != file_name.npos) return true;
  if (key.empty()) return false;
  Rc4CryptBuffer(reinterpret_cast<uint8_t*>(contents.data()), contents.size(),
                 reinterpret_cast<const uint8_t*>(key.data()), key.size());
  return true;
}

}  // namespace

LanguageTree ParseLanguageFile(std::wstring_view file_name, std::string contents,
                               std::string_view key) {
  if (!Decipher(file_name, contents, key)) return nullptr;
  return CXML_ElementNode::ParseBuffer(contents.data(), SaturatingCast<int32_t>(contents.size()));
}

bool IsWholeLanguageFile(std::wstring_view file_name, std::string contents, std::string_view key) {
  if (!Decipher(file_name, contents, key)) return false;
  CXML_Reader reader;
  return reader.InitFromBuffer(contents.data(), SaturatingCast<int32_t>(contents.size())) &&
         reader.ReadRoot(false, nullptr) && reader.IsRootClosed();
}

}  // namespace language
