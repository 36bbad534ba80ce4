/*
 * Writes small trees back to text and compares the bytes. BuildSample makes the tree whose text is
 * kSample, and it goes out once into a string, once in pieces to a stream that may refuse one of
 * them, and once for each allocation that can fail. Escaping and the splitting of CDATA are
 * checked separately.
 */
#include <gmock/gmock.h>

#include "core/xml/writer.h"
#include "tests/core/private_heap.h"

namespace {

constexpr std::string_view kSample =
    "<p:r q:a=\"2\" b=\"\">text<c><d/>\r\n</c>\r\n<![CDATA[<é>]]><e></e>\r\n</p:r>\r\n";

// Null when memory runs out.
std::unique_ptr<CXML_ElementNode> BuildSample(IKW_Allocator* allocator = nullptr) {
  auto root = CXML_ElementNode::Create("p", "r", allocator);
  CXML_ElementNode* child = nullptr;
  // The chain stops at the first call that fails. Setting plain a finds q:a and replaces its
  // value, which is why the sample shows q:a="2" ahead of b.
  const bool built = root && root->SetAttribute("q:a", KW_TEXT("1")) &&
                     root->SetAttribute("b", KW_TEXT("")) &&
                     root->SetAttribute("a", KW_TEXT("2")) && root->AppendText(KW_TEXT("text")) &&
                     (child = root->AppendElement("c")) && child->AppendElement("d") &&
                     root->AppendText(KW_TEXT("<é>"), true) && (child = root->AppendElement("e")) &&
                     child->AppendText(KW_TEXT(""));
  return built ? std::move(root) : nullptr;
}

struct RecordingStream final : IKW_StreamWrite {
  void Release() override {}
  bool Append(const void* data, int32_t size) override {
    pieces.emplace_back(static_cast<const char*>(data), size);
    // Pieces count from 1, so 0 refuses none.
    return pieces.size() != refused_piece;
  }

  std::vector<std::string> pieces;
  size_t refused_piece = 0;
};

TEST(XmlWriter, EscapesTextAndValuesDifferently) {
  // Text escapes quotes, control characters and a space at either end; values escape only the
  // double quote, & and <. Of the two lone surrogates, the leading one is dropped and the trailing
  // one is written as three bytes.
  constexpr struct {
    const KW_WChar* text;
    const char* as_text;
    const char* as_value;
  } kCases[] = {
      {KW_TEXT(" a  b "), "&#x20;a  b&#x20;", " a  b "},
      {KW_TEXT(" "), "&#x20;", " "},
      {KW_TEXT("\"&'<>"), "&quot;&amp;&apos;&lt;&gt;", "&quot;&amp;'&lt;>"},
      {KW_TEXT("\t\n\x1F!\u013C"), "&#x09;&#x0A;&#x1F;!\u013C", "\t\n\x1F!\u013C"},
      {KW_TEXT("\xD83D<\xDE00"), "&lt;\xED\xB8\x80", "&lt;\xED\xB8\x80"},
  };
  for (const auto& [text, as_text, as_value] : kCases) {
    CKW_AllocatorString output;
    EXPECT_TRUE(XML_EscapeText(text, output, nullptr));
    EXPECT_EQ(output.AsBytes().View(), as_text);
    // The same output is used again, so escaping has to replace what it held.
    EXPECT_TRUE(XML_EscapeAttributeValue(text, output, nullptr));
    EXPECT_EQ(output.AsBytes().View(), as_value);
    output.Release(nullptr);
  }
}

TEST(XmlWriter, KeepsCdataFromEndingItsSection) {
  // The ]]> is split over two sections. In the second text the lone surrogate vanishes on output,
  // so the ending only forms among the characters actually written.
  for (const KW_WChar* text : {KW_TEXT("a]]><b/>"), KW_TEXT("a]]\xD800><b/>")}) {
    CXML_ElementNode element;
    element.SetTag("", "r");
    element.AppendText(text, true);
    EXPECT_EQ(element.ToXmlText().View(), "<r><![CDATA[a]]]]><![CDATA[><b/>]]></r>\r\n");
  }
}

TEST(XmlWriter, WritesIntoAStringOfTheSameAllocator) {
  test::PrivateHeap heap;
  CKW_ByteTextBuffer buffer(&heap);
  CKW_AllocatorString output;
  EXPECT_TRUE(XML_WriteDocument(buffer, *BuildSample(&heap), nullptr, output));
  EXPECT_EQ(output.AsBytes().View(), kSample);
  output.Release(&heap);
}

TEST(XmlWriter, StreamsElementByElementAndReportsARefusal) {
  const auto root = BuildSample();
  for (size_t refused = 0; refused <= 4; ++refused) {
    CKW_ByteTextBuffer buffer;
    CKW_AllocatorString output;
    RecordingStream stream;
    stream.refused_piece = refused;
    EXPECT_EQ(XML_WriteDocument(buffer, *root, &stream, output), refused == 0);
    EXPECT_TRUE(output.IsEmpty());
    if (refused != 0) continue;
    EXPECT_THAT(stream.pieces,
                testing::ElementsAre("<p:r q:a=\"2\" b=\"\">text", "<c>",
                                     "<d/>\r\n</c>\r\n<![CDATA[<é>]]>", "<e></e>\r\n</p:r>\r\n"));
  }
}

TEST(XmlWriter, GivesTheWholeDocumentOrNothing) {
  test::ForEachAllocationFailure([](const test::AllocationProbe& probe) {
    const auto root = BuildSample();
    const CKW_ByteString text = root ? root->ToXmlText() : CKW_ByteString();
    // One failure anywhere, in building or in writing, must give an empty text and not a shortened
    // one.
    EXPECT_EQ(text.View(), probe.HasFailed() ? "" : kSample);
  });
}

}  // namespace
