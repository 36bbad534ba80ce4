/*
 * Appends a page of the source to the summary, along with the objects it needs and the interactive
 * form. Each dictionary is first cloned shallowly, with references that still carry source
 * numbers, and then walked to replace these by numbers in the summary. The map `copied_` is shared
 * by the pages and the form, so a field reached from both ends up as one object.
 */
#include "plugins/summary/page_clone.h"

#include "plugins/summary/ascii.h"
#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

// The page attributes that PDF lets a page inherit from its ancestors in the page tree.
constexpr const char* kInheritedAttributes[] = {"MediaBox", "Resources", "CropBox", "Rotate"};

bool HasType(PdfDictionary dictionary, std::string_view type) {
  return GetNameOrDefault("", dictionary, "Type") == type;
}

// Follows a reference to the value and ignores case, unlike `HasType`, which compares exactly.
bool HasName(PdfDictionary dictionary, const char* key, std::string_view name) {
  const PdfObject value = PdfObject_GetDirect(PdfDictionary_GetElement(dictionary, key));
  return EqualsIgnoringCase(ReadBytes(PdfName_GetText, value), name);
}

bool IsSignatureField(PdfDictionary dictionary) {
  return HasName(dictionary, "Type", "Annot") && HasName(dictionary, "Subtype", "Widget") &&
         HasName(dictionary, "FT", "Sig");
}

bool IsSignatureDict(PdfDictionary dictionary) {
  return EqualsIgnoringCase(GetNameOrDefault("", dictionary, "Type"), "Sig");
}

bool IsSignature(PdfDictionary dictionary) {
  return IsSignatureField(dictionary) || IsSignatureDict(dictionary);
}

void CopyDictEntries(PdfDictionary from, PdfDictionary to) {
  for (const auto& [key, value] : EntriesOf(from)) {
    // The new page already has its own type and its place in the summary's page tree; the source's
    // "Parent" would tie it to the wrong tree.
    if (EqualsIgnoringCase(key, "Type") || EqualsIgnoringCase(key, "Parent")) continue;
    PdfDictionary_SetAt(to, key.c_str(), PdfObject_Clone(value, false));
  }
}

PdfObject FindInheritedAttribute(PdfDictionary page, const char* key) {
  // Only a page with a parent can inherit; anything else gives null.
  if (!HasType(page, "Page") || !PdfDictionary_GetDict(page, "Parent")) return nullptr;
  return PdfDictionary_GetElement(FindAttributeOwner(page, key), key);
}

void CopyInheritedAttributes(PdfDictionary source_page, PdfDictionary new_page) {
  for (const char* key : kInheritedAttributes) {
    // What the page states itself wins over what it inherits, so this has to run after the page's
    // own entries are copied.
    if (PdfDictionary_HasKey(new_page, key)) continue;
    if (const PdfObject value = FindInheritedAttribute(source_page, key)) {
      PdfDictionary_SetAt(new_page, key, PdfObject_Clone(value, false));
    }
  }
}

}  // namespace

bool CNW_PageClone::ClonePageAtEnd(int source_index) {
  if (source_index < 0 || source_index >= PdfDocument_GetPageCount(source_)) return false;
  const PdfDictionary page = PdfDocument_InsertPage(summary_, PdfDocument_GetPageCount(summary_));
  const PdfDictionary source_page = PdfDocument_GetPageDict(source_, source_index);
  if (!page || !source_page) return false;
  CopyPageDictionary(source_page, page);

  const PdfDictionary source_root = PdfDocument_GetRoot(source_);
  const PdfDictionary root = PdfDocument_GetRoot(summary_);
  if (!source_root || !root) return false;
  if (const PdfDictionary form = PdfDictionary_GetDict(source_root, "AcroForm")) {
    const PdfObject copy = PdfObject_Clone(form, false);
    PdfDictionary_SetAt(root, "AcroForm", copy);
    // By now the page's fields are in `copied_`, so the form's references lead to the same copies.
    RepointReferences(copy);
  }
  return true;
}

void CNW_PageClone::CopyPageDictionary(PdfDictionary source_page, PdfDictionary new_page) {
  CopyDictEntries(source_page, new_page);
  CopyInheritedAttributes(source_page, new_page);
  // Must come before the references are repointed. An annotation's link back to its page, say from
  // source object 12, then finds the new page, say object 5; without this entry it would become 0,
  // as references to other pages do.
  copied_[PdfObject_GetObjNum(source_page)] = PdfObject_GetObjNum(new_page);
  RepointReferences(new_page);
}

// Makes the references inside a fresh copy, which still lead into the source, lead to copies.
void CNW_PageClone::RepointReferences(PdfObject root) {
  // An explicit list replaces recursion, so deep nesting cannot exhaust the stack.
  std::vector<PdfObject> pending{root};
  while (!pending.empty()) {
    const PdfObject object = pending.back();
    pending.pop_back();
    if (const PdfReference reference = AsReference(object)) {
      // A target met for the first time is added to `pending` by this call, so its own references
      // are repointed in a later round.
      PdfIndirectObjects_SetRef(reference, summary_, CopyReferencedObject(reference, pending));
    } else if (const PdfStream stream = AsStream(object)) {
      pending.push_back(PdfStream_GetDict(stream));
    } else if (const PdfArray array = AsArray(object)) {
      for (const PdfObject element : ElementsOf(array)) pending.push_back(element);
    } else if (const PdfDictionary dictionary = AsDictionary(object)) {
      if (IsSignature(dictionary)) continue;
      for (const DictionaryEntry& entry : EntriesOf(dictionary)) pending.push_back(entry.value);
    }
  }
}

// The number that the reference has in the summary; 0 for what is never copied.
int CNW_PageClone::CopyReferencedObject(PdfReference reference, std::vector<PdfObject>& pending) {
  const int number = PdfIndirectObjects_GetRefObjNum(reference);
  const PdfObject target = PdfObject_GetDirect(reference);
  const PdfDictionary dictionary = AsDictionary(target);
  if (HasType(dictionary, "Pages")) return number;
  // This lookup comes before the test for pages, so a page that has been cloned is found while one
  // that has not gives 0. Other pages are thus never pulled in through links.
  if (const auto known = copied_.find(number); known != copied_.end()) return known->second;
  if (!target || HasType(dictionary, "Page") || IsSignature(dictionary)) return 0;

  const PdfObject copy = PdfObject_Clone(target, false);
  pending.push_back(copy);
  // The number is stored before the copy's contents are walked, so objects that refer to each
  // other are copied once and the walk ends.
  return copied_[number] = PdfDocument_AddIndirectObject(summary_, copy);
}

}  // namespace summary
