// Any input must read the same from one buffer as in blocks, and its tree must be writable.
#include <cstdlib>

#include "core/xml/reader.h"
#include "tests/core/block_source.h"
#include "tests/core/xml_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool keep_whitespace = size % 2 == 0;
  int32_t length = 0;
  const auto root =
      CXML_ElementNode::ParseBuffer(data, static_cast<int32_t>(size), keep_whitespace, &length);

  test::BlockSource source({reinterpret_cast<const char*>(data), size}, size % 7 + 1);
  CXML_Reader reader;
  reader.InitAccessor(&source, false);
  int32_t blockwise_length = 0;
  const auto blockwise = reader.ReadRoot(keep_whitespace, &blockwise_length);
  if (test::Outline(root.get()) != test::Outline(blockwise.get())) std::abort();
  if (length != blockwise_length || std::cmp_greater(length, size)) std::abort();
  if (root && !root->ToXmlText().View().ends_with(">\r\n")) std::abort();
  return 0;
}
