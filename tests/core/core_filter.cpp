// Puts a file through the core library, for witness_test.py to compare with other programs.
//
//   core_filter encrypt|decrypt[-with-tables] INPUT OUTPUT BLOCK-LENGTH KEY INITIAL-VECTOR
//     CBC for 16-byte blocks; wider blocks one by one, without chaining. CBC takes the processor's
//     AES instructions where it has them, unless told to use the tables.
//   core_filter outline|rewrite|rewrite-as-cdata INPUT OUTPUT
#include <cstdlib>
#include <string>

#include "core/byte_order.h"
#include "core/crypto/aes.h"
#include "core/crypto/aes_cbc.h"
#include "tests/core/xml_outline.h"
#include "tests/support/places.h"

namespace {

uint8_t* Bytes(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

std::string Crypt(const std::string& command, std::string data, size_t block_length,
                  std::string key, std::string initial_vector) {
  const bool encrypt = command.starts_with("encrypt");
  KW_AesContext context;
  AesSetKey(context, block_length, Bytes(key), key.size());
  if (block_length == kAesBlockSize) {
    AesSetIV(context, Bytes(initial_vector));
    const auto crypt = command.ends_with("-with-tables")
                           ? (encrypt ? aes_cbc::EncryptWithTables : aes_cbc::DecryptWithTables)
                           : (encrypt ? AesEncryptCbc : AesDecryptCbc);
    crypt(context, Bytes(data), Bytes(data), data.size());
    return data;
  }
  for (uint8_t* block = Bytes(data); block < Bytes(data) + data.size(); block += block_length) {
    uint32_t state[KW_AesContext::kMaxBlockWords];
    for (int i = 0; i < context.block_words; ++i) state[i] = LoadBigEndian<uint32_t>(block + 4 * i);
    (encrypt ? AesEncryptBlock : AesDecryptBlock)(context, state);
    for (int i = 0; i < context.block_words; ++i) StoreBigEndian(block + 4 * i, state[i]);
  }
  return data;
}

void MarkAsCdata(const CXML_ElementNode& element) {
  for (const CXML_Child& child : element.GetChildren()) {
    if (child.text) child.text->is_cdata = true;
    if (child.element) MarkAsCdata(*child.element);
  }
}

std::string ConvertXml(const std::string& command, CKW_ByteStringView text) {
  const auto root = CXML_ElementNode::ParseBuffer(text.data(), text.GetLength());
  if (!root || command == "outline") return test::Outline(root.get());
  if (command == "rewrite-as-cdata") MarkAsCdata(*root);
  return root->ToXmlText().ToStdString();
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 4 && count != 7) return EXIT_FAILURE;
  const std::string command = arguments[1];
  const std::string input = test::ReadBytes(arguments[2]);
  test::WriteBytes(arguments[3], count == 4 ? ConvertXml(command, input)
                                            : Crypt(command, input, std::stoul(arguments[4]),
                                                    arguments[5], arguments[6]));
}
