// The entries of a language file: the steps from which each program builds its own look-up. Every
// function takes a null element and finds nothing in it.
#pragma once

#include <string>
#include <string_view>

#include "core/xml/element.h"

namespace language {

inline constexpr char kDialogsSection[] = "Dialogs";
inline constexpr char kStringsSection[] = "Strings";
inline constexpr char kMenusSection[] = "Menus";

// The value up to its first NUL; empty when the attribute is absent.
std::wstring GetAttributeText(const CXML_ElementNode* element, std::string_view name);

// The first child element with that local name.
const CXML_ElementNode* FindChildByTag(const CXML_ElementNode* element, std::string_view tag);
// The first child element with that "id", ignoring case.
const CXML_ElementNode* FindChildById(const CXML_ElementNode* element, std::wstring_view id);

// Turns "\t" and "\n" into their characters, up to the first backslash that starts neither.
std::wstring UnescapeText(std::wstring_view text);

// The entry's unescaped "text".
std::wstring GetEntryText(const CXML_ElementNode* entry);
// Whether the entry has all of "left", "top", "width" and "height".
bool HasGeometry(const CXML_ElementNode* entry);
// The "All Attrib" form of an entry: its text and geometry, each followed by "|||".
std::wstring JoinAllAttrib(const CXML_ElementNode* entry);

enum class Query {
  kText,
  kAllAttrib,  // the "All Attrib" form where the entry has text and geometry, else the text
};

std::wstring QueryEntry(const CXML_ElementNode* entry, Query query);

// Queries the child with the id `key`. Without such a child, gives the first answer that is not
// empty from the children's own descendants, depth first.
std::wstring FindControlText(const CXML_ElementNode* element, std::wstring_view key, Query query);

// What a language file says about one window. The numbers are pixels at 96 dots per inch.
struct WindowEntry {
  static constexpr int kUnset = -1;

  std::wstring text;
  int left = kUnset;
  int top = kUnset;
  int width = kUnset;
  int height = kUnset;

  bool HasPlace() const {
    return left != kUnset && top != kUnset && width != kUnset && height != kUnset;
  }
  bool operator==(const WindowEntry&) const = default;
};

// Reads the answer to Query::kAllAttrib. A negative position or an empty size stays unset.
WindowEntry SplitAllAttrib(std::wstring_view all_attrib);

}  // namespace language
