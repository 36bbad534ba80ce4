// Everyday reading and writing of the editor's PDF objects. A null handle reads as empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/summary/editor.h"

namespace summary {

struct DictionaryEntry {
  std::string key;
  PdfObject value;  // As stored, so possibly a reference.
};
std::vector<DictionaryEntry> EntriesOf(PdfDictionary dictionary);
std::vector<PdfObject> ElementsOf(PdfArray array);
std::vector<float> NumbersOf(PdfArray array);

// The bytes of a name or string, or `fallback` when the key is absent.
std::string GetNameOrDefault(std::string_view fallback, PdfDictionary dictionary, const char* key);
Rect GetRect(PdfDictionary dictionary, const char* key);
// Follows the keys through nested dictionaries.
PdfDictionary GetNestedDict(PdfDictionary dictionary, std::initializer_list<const char*> keys);
// The dictionary under `key`, which is created when there is none.
PdfDictionary GetOrCreateDict(PdfDictionary dictionary, const char* key);
// One category, such as "Font", of the resources of a page or form; created when absent.
PdfDictionary GetOrCreateResources(PdfDictionary owner, const char* category);
void SetNumbers(PdfDictionary dictionary, const char* key, std::initializer_list<float> numbers);
void SetRect(PdfDictionary dictionary, const char* key, const Rect& rect);

// The page itself or its nearest ancestor that has a value for `key`; null when none has.
PdfDictionary FindAttributeOwner(PdfDictionary page, const char* key);

// `prefix` and the first number, from `counter` on, that make a key which `dictionary` lacks.
// `counter` is left on that number, so that a series of calls need not start over.
std::string UniqueResourceName(std::string_view prefix, PdfDictionary dictionary, int& counter);
std::string UniqueResourceName(std::string_view prefix, PdfDictionary dictionary);

enum class AnnotationRole {
  kIndependent,
  kReply,    // Answers another annotation, and has no place of its own on the page.
  kGrouped,  // Is drawn on the page, but shares the text of another annotation.
};
AnnotationRole RoleOf(PdfDictionary annotation);

// The stream's bytes with its filters undone; nothing when the editor leaves one in place.
std::optional<std::string> ReadDecoded(PdfStream stream);
std::string ReadStored(PdfStream stream);

// Owned by the caller until something takes it.
PdfStream NewStream(std::string_view plain_bytes = {});
void SetPlainData(PdfStream stream, std::string_view bytes);
// Stores bytes that are already encoded as the stream's dictionary says.
void SetEncodedData(PdfStream stream, std::string_view bytes);
void SetDeflatedData(PdfStream stream, std::string_view plain_bytes);

// Rectangles in a file may name any two opposite corners.
Rect Normalized(const Rect& rect);
inline float Width(const Rect& rect) { return rect.right - rect.left; }
inline float Height(const Rect& rect) { return rect.top - rect.bottom; }
inline bool HasArea(const Rect& rect) { return Width(rect) > 0 && Height(rect) > 0; }

}  // namespace summary
