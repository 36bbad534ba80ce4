/*
 * Turns an element tree into UTF-8 markup. XML_WriteElement and WriteChild call each other down
 * the tree and append to one shared buffer, while each attribute value or text first passes
 * through an encoder of its own. With a stream, the buffer is emptied into it at the start of each
 * element, and XML_WriteDocument sends what is left after the last one. The chained writes are not
 * tested singly: HasFailed is asked before a drain and at the end of an element.
 */
#include "core/xml/writer.h"

#include <array>

#include "core/utf8.h"

namespace {

// "&#x00;" to "&#x20;".
constexpr auto kNumericEscapes = [] {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<std::array<char, 6>, ' ' + 1> escapes{};
  for (size_t code = 0; code < escapes.size(); ++code) {
    // Code 31 takes digits 1 and 15, which gives "&#x1F;".
    escapes[code] = {'&', '#', 'x', kDigits[code / 16], kDigits[code % 16], ';'};
  }
  return escapes;
}();

void EncodeAttributeValue(CKW_WideStringView text, CKW_Utf8Encoder& encoder) {
  for (const KW_WChar unit : text) {
    // An apostrophe can stay as it is, because WriteAttributes puts the value between double
    // quotes.
    if (unit == '"' || unit == '<' || unit == '&') {
      encoder.AppendEncoded(XML_EscapeFor(unit));
    } else {
      encoder.Input(unit);
    }
  }
}

void EncodeText(CKW_WideStringView text, CKW_Utf8Encoder& encoder) {
  for (int32_t i = 0; i < text.GetLength(); ++i) {
    // Of " a b " the outer spaces become "&#x20;" and the middle one stays. A text of one space is
    // both first and last, so it is escaped too.
    const bool is_inner_space = text[i] == ' ' && i > 0 && i < text.GetLength() - 1;
    if (XML_NeedsEscape(text[i]) && !is_inner_space) {
      encoder.AppendEncoded(XML_EscapeFor(text[i]));
    } else {
      encoder.Input(text[i]);
    }
  }
}

// A "]]>" in the text would end the section, so its '>' starts a new one. The test looks at the
// encoded bytes, since the encoder may drop a unit that stood between the three.
void EncodeCdata(CKW_WideStringView text, CKW_Utf8Encoder& encoder) {
  encoder.AppendEncoded("<![CDATA[");
  for (const KW_WChar unit : text) {
    // For "a]]>b" the first section holds "a]]" and the second ">b".
    if (unit == '>' && encoder.GetResult().View().ends_with("]]")) {
      encoder.AppendEncoded("]]><![CDATA[");
    }
    encoder.Input(unit);
  }
  encoder.AppendEncoded("]]>");
}

using Encoding = void (*)(CKW_WideStringView text, CKW_Utf8Encoder& encoder);

bool EncodeTo(CKW_AllocatorString& output, Encoding encode, CKW_WideStringView text,
              IKW_Allocator* allocator) {
  CKW_Utf8Encoder encoder(allocator);
  encode(text, encoder);
  return encoder.CopyTo(output);
}

bool WriteEncoded(CKW_ByteTextBuffer& buffer, Encoding encode, CKW_WideStringView text) {
  CKW_Utf8Encoder encoder(buffer.GetAllocator());
  encode(text, encoder);
  // The encoder has a failure state of its own. It is tested first, so that a value cut short
  // never reaches the buffer.
  return !encoder.HasFailed() && buffer.Append(encoder.GetResult().Bytes());
}

void WriteName(CKW_ByteTextBuffer& buffer, CKW_ByteStringView prefix, CKW_ByteStringView name) {
  if (!prefix.IsEmpty()) buffer << prefix << ':';
  buffer << name;
}

bool WriteAttributes(CKW_ByteTextBuffer& buffer, const CXML_AttrList& attributes) {
  for (int32_t i = 0; i < attributes.GetCount(); ++i) {
    const CXML_Attribute attribute = *attributes.GetAt(i);
    WriteName(buffer << ' ', attribute.prefix, attribute.name);
    if (!WriteEncoded(buffer << "=\"", EncodeAttributeValue, attribute.value)) return false;
    buffer << '"';
  }
  return true;
}

bool WriteChild(CKW_ByteTextBuffer& buffer, const CXML_Child& child, IKW_StreamWrite* stream) {
  // A child without an element must have a text, which is used below without a test.
  if (child.element) return XML_WriteElement(buffer, *child.element, stream);
  return WriteEncoded(buffer, child.text->is_cdata ? EncodeCdata : EncodeText,
                      child.text->GetText());
}

bool Drain(CKW_ByteTextBuffer& buffer, IKW_StreamWrite& stream) {
  // A buffer that has failed may lack some of its markup, so none of it goes to the stream.
  if (buffer.HasFailed()) return false;
  if (buffer.GetSize() > 0 && !stream.Append(buffer.GetBuffer(), buffer.GetSize())) return false;
  buffer.Clear();
  return true;
}

}  // namespace

bool XML_NeedsEscape(KW_WChar unit) { return !XML_EscapeFor(unit).IsEmpty(); }

CKW_ByteStringView XML_EscapeFor(KW_WChar unit) {
  switch (unit) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '\'':
      return "&apos;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      // The table has 33 entries, so the space (32) still gets an escape and 33 is the first unit
      // without one.
      if (unit >= kNumericEscapes.size()) return {};
      // The entries have no terminating zero, so the view is built from both ends.
      return std::string_view(kNumericEscapes[unit].begin(), kNumericEscapes[unit].end());
  }
}

bool XML_EscapeAttributeValue(CKW_WideStringView text, CKW_AllocatorString& output,
                              IKW_Allocator* allocator) {
  return EncodeTo(output, EncodeAttributeValue, text, allocator);
}

bool XML_EscapeText(CKW_WideStringView text, CKW_AllocatorString& output,
                    IKW_Allocator* allocator) {
  return EncodeTo(output, EncodeText, text, allocator);
}

bool XML_WriteElement(CKW_ByteTextBuffer& buffer, const CXML_ElementNode& element,
                      IKW_StreamWrite* stream) {
  // This comes before the start tag, so the buffer never has to hold more than the markup between
  // two start tags. Without a stream the whole tree collects in it.
  if (stream && !Drain(buffer, *stream)) return false;
  WriteName(buffer << '<', element.GetPrefix(), element.GetLocalName());
  if (!WriteAttributes(buffer, element.GetAttributes())) return false;
  if (element.GetChildCount() == 0) {
    // Only the slash is written here; the '>' that follows the branch closes both forms.
    buffer << '/';
  } else {
    buffer << '>';
    for (const CXML_Child& child : element.GetChildren()) {
      if (!WriteChild(buffer, child, stream)) return false;
    }
    WriteName(buffer << "</", element.GetPrefix(), element.GetLocalName());
  }
  buffer << ">\r\n";
  return !buffer.HasFailed();
}

bool XML_WriteDocument(CKW_ByteTextBuffer& buffer, const CXML_ElementNode& element,
                       IKW_StreamWrite* stream, CKW_AllocatorString& output) {
  if (!XML_WriteElement(buffer, element, stream)) return false;
  // The end tags after the last start tag are still in the buffer at this point. With a stream,
  // `output` is left alone.
  return stream ? Drain(buffer, *stream) : buffer.CopyTo(output);
}
