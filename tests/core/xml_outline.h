#pragma once

#include <string>

#include "core/xml/element.h"

namespace test {

// A tree in one line: prefix|name(attribute=value)['text' child]. In texts and values, a unit that
// is 0 or not ASCII appears as its decimal number in braces.
inline std::string Outline(const CXML_ElementNode* element) {
  if (!element) return "null";
  const auto name = [](CKW_ByteStringView prefix, CKW_ByteStringView local) {
    return std::string(prefix).append(prefix.IsEmpty() ? "" : "|").append(local);
  };
  const auto shown = [](CKW_WideStringView text) {
    std::string bytes;
    for (const KW_WChar unit : text) {
      bytes += unit > 0 && unit < 0x80 ? std::string(1, static_cast<char>(unit))
                                       : "{" + std::to_string(unit) + "}";
    }
    return bytes;
  };

  std::string outline = name(element->GetPrefix(), element->GetLocalName());
  for (int32_t i = 0; i < element->GetAttributes().GetCount(); ++i) {
    const CXML_Attribute attribute = *element->GetAttributes().GetAt(i);
    outline += "(" + name(attribute.prefix, attribute.name);
    outline += "=" + shown(attribute.value) + ")";
  }
  const char* separator = "[";
  for (const CXML_Child& child : element->GetChildren()) {
    outline += std::exchange(separator, " ");
    outline += child.element ? Outline(child.element) : "'" + shown(child.text->GetText()) + "'";
  }
  return element->GetChildCount() > 0 ? outline + "]" : outline;
}

}  // namespace test
