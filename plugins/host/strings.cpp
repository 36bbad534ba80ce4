/*
 * Copies the text of the editor's strings into standard strings, with a null buffer read as empty
 * text.
 */
#include "plugins/host/strings.h"

namespace host {

// The text ends at the first null character, since no length is asked for.
std::u16string WideString::Text() const {
  const char16_t* text = HostWideString_GetBuffer(handle_);
  return text ? text : u"";
}

ByteString::ByteString(std::string_view bytes)
    : handle_(HostByteString_NewFromText(bytes.data(), static_cast<int>(bytes.size()))) {}

// Taking the length from the editor keeps zero bytes inside the string.
std::string ByteString::Text() const {
  const char* bytes = HostByteString_GetBuffer(handle_);
  return bytes ? std::string(bytes, HostByteString_GetLength(handle_)) : std::string();
}

}  // namespace host
