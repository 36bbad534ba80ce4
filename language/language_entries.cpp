#include "language/language_entries.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <span>

namespace language {
namespace {

constexpr std::string_view kGeometry[] = {"left", "top", "width", "height"};
constexpr std::wstring_view kSeparator = L"|||";

std::span<const CXML_Child> ChildrenOf(const CXML_ElementNode* element) {
  return element ? element->GetChildren() : std::span<const CXML_Child>();
}

// Takes the text before the next separator off `rest`; empty when no separator is left.
std::wstring TakePiece(std::wstring_view& rest) {
  const size_t end = rest.find(kSeparator);
  if (end == rest.npos) return {};
  std::wstring piece(rest.substr(0, end));
  rest.remove_prefix(end + kSeparator.size());
  return piece;
}

int TakeNumber(std::wstring_view& rest, int minimum) {
  const std::wstring piece = TakePiece(rest);
  const long long number = std::wcstoll(piece.c_str(), nullptr, 10);
  if (piece.empty() || number < minimum) return WindowEntry::kUnset;
  return static_cast<int>(std::min<long long>(number, INT_MAX));
}

}  // namespace

std::wstring GetAttributeText(const CXML_ElementNode* element, std::string_view name) {
  if (!element) return {};
  const CKW_WideString value = element->GetAttribute(name);
  return {value.begin(), std::ranges::find(value, 0)};
}

const CXML_ElementNode* FindChildByTag(const CXML_ElementNode* element, std::string_view tag) {
  return element ? element->FindChildElement({}, tag) : nullptr;
}

const CXML_ElementNode* FindChildById(const CXML_ElementNode* element, std::wstring_view id) {
  constexpr auto kFold = ToLowerAscii<wchar_t>;
  for (const CXML_Child& child : ChildrenOf(element)) {
    if (child.element &&
        std::ranges::equal(GetAttributeText(child.element, "id"), id, {}, kFold, kFold)) {
      return child.element;
    }
  }
  return nullptr;
}

std::wstring UnescapeText(std::wstring_view text) {
  std::wstring result;
  for (size_t at; (at = text.find(L'\\')) != text.npos; text.remove_prefix(at + 2)) {
    const std::wstring_view escape = text.substr(at, 2);
    if (escape != L"\\t" && escape != L"\\n") break;
    result.append(text.substr(0, at)).push_back(escape == L"\\t" ? L'\t' : L'\n');
  }
  return result.append(text);
}

std::wstring GetEntryText(const CXML_ElementNode* entry) {
  return UnescapeText(GetAttributeText(entry, "text"));
}

bool HasGeometry(const CXML_ElementNode* entry) {
  return entry && std::ranges::all_of(kGeometry, [entry](std::string_view name) {
           return entry->HasAttribute(name);
         });
}

std::wstring JoinAllAttrib(const CXML_ElementNode* entry) {
  std::wstring joined = GetEntryText(entry).append(kSeparator);
  for (const std::string_view name : kGeometry) {
    joined.append(UnescapeText(GetAttributeText(entry, name))).append(kSeparator);
  }
  return joined;
}

std::wstring QueryEntry(const CXML_ElementNode* entry, Query query) {
  const bool joined =
      query == Query::kAllAttrib && HasGeometry(entry) && entry->HasAttribute("text");
  return joined ? JoinAllAttrib(entry) : GetEntryText(entry);
}

std::wstring FindControlText(const CXML_ElementNode* element, std::wstring_view key, Query query) {
  if (const CXML_ElementNode* entry = FindChildById(element, key)) return QueryEntry(entry, query);
  for (const CXML_Child& child : ChildrenOf(element)) {
    std::wstring text = FindControlText(child.element, key, query);
    if (!text.empty()) return text;
  }
  return {};
}

WindowEntry SplitAllAttrib(std::wstring_view all_attrib) {
  if (all_attrib.find(kSeparator) == all_attrib.npos) return {std::wstring(all_attrib)};
  return {.text = TakePiece(all_attrib),
          .left = TakeNumber(all_attrib, 0),
          .top = TakeNumber(all_attrib, 0),
          .width = TakeNumber(all_attrib, 1),
          .height = TakeNumber(all_attrib, 1)};
}

}  // namespace language
