#include <zlib.h>

#include <stdexcept>

#include "testbed/editor/pdf/syntax.h"
#include "testbed/editor/services/services.h"

namespace editor {
namespace {

struct EncodedBuffer : Resource {
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Deflate(const uint8_t* bytes, uint32_t size) {
  uLongf encoded_size = compressBound(size);
  std::vector<uint8_t> encoded(encoded_size);
  if (compress(encoded.data(), &encoded_size, bytes, size) != Z_OK) throw std::bad_alloc();
  encoded.resize(encoded_size);
  return encoded;
}

void ServeByteStrings(Server& server, Ledger& ledger) {
  server.Serve(host::HostByteString_New, [&] { return ledger.Make<ByteString>(); });
  server.Serve(host::HostByteString_NewFromText, [&](const char* bytes, int length) {
    return ledger.Make<ByteString>(std::string(bytes, bytes + length));
  });
  server.ServeRelease<ByteString>(host::HostByteString_Release);
  server.Serve(host::HostByteString_GetLength, [](ByteString& s) { return s.bytes.size(); });
  server.Serve(host::HostByteString_GetBuffer, [](ByteString& s) { return s.bytes.c_str(); });
}

void ServeWideStrings(Server& server, Ledger& ledger) {
  server.Serve(host::HostWideString_New, [&] { return ledger.Make<WideString>(); });
  server.ServeRelease<WideString>(host::HostWideString_Release);
  server.Serve(host::HostWideString_IsEmpty, [](WideString& s) { return s.text.empty(); });
  server.Serve(host::HostWideString_GetBuffer, [](WideString& s) { return s.text.c_str(); });
  server.Serve(host::HostWideString_SetText,
               [](WideString& s, const char16_t* text) { s.text = text; });
  server.Serve(host::HostWideString_Append,
               [](WideString& s, const char16_t* text) { s.text += text; });
  server.Serve(host::HostWideString_Format,
               [](WideString& s, std::u16string format, const char16_t* argument) {
                 const size_t place = format.find(u"%s");
                 s.text = place == format.npos ? format : format.replace(place, 2, argument);
               });
}

void ServeCodecs(Server& server, Ledger& ledger) {
  const auto buffers = std::make_shared<std::map<const uint8_t*, EncodedBuffer*>>();
  server.Serve(host::HostCodec_FlateEncode, [&ledger, buffers](const uint8_t* bytes, uint32_t size,
                                                               uint8_t** out, uint32_t* out_size) {
    EncodedBuffer* buffer = ledger.Make<EncodedBuffer>();
    buffer->bytes = Deflate(bytes, size);
    *out = buffer->bytes.data();
    *out_size = static_cast<uint32_t>(buffer->bytes.size());
    (*buffers)[*out] = buffer;
  });
  server.Serve(host::HostCodec_FreeBuffer, [&ledger, buffers](uint8_t* bytes) {
    if (!bytes) return;
    const auto entry = buffers->extract(bytes);
    if (!entry) throw std::logic_error("the editor did not give out this buffer");
    ledger.Take(*entry.mapped());
  });
  server.Serve(host::HostCodec_EncodePdfString,
               [](ByteString& s, int hexadecimal, ByteString& out) {
                 out.bytes = hexadecimal ? pdf::HexOperand(s.bytes) : pdf::LiteralOperand(s.bytes);
               });
}

}  // namespace

void ServeStrings(Editor& editor) {
  ServeByteStrings(editor.server, editor.ledger);
  ServeWideStrings(editor.server, editor.ledger);
  ServeCodecs(editor.server, editor.ledger);
}

}  // namespace editor
