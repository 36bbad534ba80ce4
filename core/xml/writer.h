#pragma once

#include "core/stream.h"
#include "core/text_buffer.h"
#include "core/xml/element.h"

// Whether the unit is written as an escape in text: control characters, the space, " & ' < and >.
bool XML_NeedsEscape(KW_WChar unit);
// The escape of such a unit; empty for any other.
CKW_ByteStringView XML_EscapeFor(KW_WChar unit);

// The functions below return false when memory runs out or the stream refuses data.

// UTF-8 with " < and & escaped.
bool XML_EscapeAttributeValue(CKW_WideStringView text, CKW_AllocatorString& output,
                              IKW_Allocator* allocator);
// UTF-8 with every escape, except that spaces other than the first and last unit stay spaces.
bool XML_EscapeText(CKW_WideStringView text, CKW_AllocatorString& output, IKW_Allocator* allocator);

// Appends the subtree to `buffer`, each element followed by CR LF. With a stream, what the buffer
// holds goes there before each element.
bool XML_WriteElement(CKW_ByteTextBuffer& buffer, const CXML_ElementNode& element,
                      IKW_StreamWrite* stream);
// Writes the whole subtree to the stream or, without one, into `output` through the buffer's
// allocator.
bool XML_WriteDocument(CKW_ByteTextBuffer& buffer, const CXML_ElementNode& element,
                       IKW_StreamWrite* stream, CKW_AllocatorString& output);
