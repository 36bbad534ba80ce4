#include "plugins/summary/pdf_access.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace summary {
namespace {

const uint8_t* BytesOf(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

uint32_t SizeOf(std::string_view text) { return static_cast<uint32_t>(text.size()); }

std::string_view AsText(const uint8_t* bytes, uint32_t size) {
  return {reinterpret_cast<const char*>(bytes), bytes ? size : 0};
}

struct CodecBufferReleaser {
  void operator()(uint8_t* buffer) const { HostCodec_FreeBuffer(buffer); }
};

}  // namespace

std::vector<DictionaryEntry> EntriesOf(PdfDictionary dictionary) {
  std::vector<DictionaryEntry> entries;
  ByteString key;
  for (PdfPosition position = PdfDictionary_GetStartPosition(dictionary); position;) {
    const PdfObject value = PdfDictionary_GetNextElement(dictionary, &position, key.out());
    if (value) entries.push_back({key.Text(), value});
  }
  return entries;
}

std::vector<PdfObject> ElementsOf(PdfArray array) {
  std::vector<PdfObject> elements;
  for (int index = 0, count = PdfArray_GetCount(array); index < count; ++index) {
    if (const PdfObject element = PdfArray_GetAt(array, index)) elements.push_back(element);
  }
  return elements;
}

std::vector<float> NumbersOf(PdfArray array) {
  std::vector<float> numbers;
  for (int index = 0, count = PdfArray_GetCount(array); index < count; ++index) {
    numbers.push_back(PdfArray_GetNumber(array, index));
  }
  return numbers;
}

std::string GetNameOrDefault(std::string_view fallback, PdfDictionary dictionary, const char* key) {
  if (!PdfDictionary_HasKey(dictionary, key)) return std::string(fallback);
  return ReadBytes(PdfDictionary_GetByteString, dictionary, key);
}

Rect GetRect(PdfDictionary dictionary, const char* key) {
  Rect rect;
  PdfDictionary_GetRect(dictionary, key, &rect);
  return rect;
}

PdfDictionary GetNestedDict(PdfDictionary dictionary, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (dictionary) dictionary = PdfDictionary_GetDict(dictionary, key);
  }
  return dictionary;
}

PdfDictionary GetOrCreateDict(PdfDictionary dictionary, const char* key) {
  if (!dictionary) return nullptr;
  if (const PdfDictionary existing = PdfDictionary_GetDict(dictionary, key)) return existing;
  const PdfDictionary created = PdfDictionary_New();
  PdfDictionary_SetAt(dictionary, key, created);
  return created;
}

PdfDictionary GetOrCreateResources(PdfDictionary owner, const char* category) {
  return GetOrCreateDict(GetOrCreateDict(owner, "Resources"), category);
}

void SetNumbers(PdfDictionary dictionary, const char* key, std::initializer_list<float> numbers) {
  if (!dictionary) return;
  const PdfArray array = PdfArray_New();
  for (const float number : numbers) PdfArray_AddNumber(array, number);
  PdfDictionary_SetAt(dictionary, key, array);
}

void SetRect(PdfDictionary dictionary, const char* key, const Rect& rect) {
  SetNumbers(dictionary, key, {rect.left, rect.bottom, rect.right, rect.top});
}

PdfDictionary FindAttributeOwner(PdfDictionary page, const char* key) {
  std::unordered_set<PdfDictionary> seen;
  for (PdfDictionary node = page; node && seen.insert(node).second;
       node = PdfDictionary_GetDict(node, "Parent")) {
    const PdfType type = PdfObject_GetTargetType(PdfDictionary_GetElement(node, key));
    if (type != PdfType::kNone && type != PdfType::kNull) return node;
  }
  return nullptr;
}

std::string UniqueResourceName(std::string_view prefix, PdfDictionary dictionary, int& counter) {
  for (;; ++counter) {
    std::string name = std::string(prefix) + std::to_string(counter);
    if (!PdfDictionary_HasKey(dictionary, name.c_str())) return name;
  }
}

std::string UniqueResourceName(std::string_view prefix, PdfDictionary dictionary) {
  int counter = 0;
  return UniqueResourceName(prefix, dictionary, counter);
}

AnnotationRole RoleOf(PdfDictionary annotation) {
  if (!PdfDictionary_GetDict(annotation, "IRT")) return AnnotationRole::kIndependent;
  return GetNameOrDefault("R", annotation, "RT") == "R" ? AnnotationRole::kReply
                                                        : AnnotationRole::kGrouped;
}

std::optional<std::string> ReadDecoded(PdfStream stream) {
  if (!stream) return std::nullopt;
  const Owned<PdfStreamReader> reader(PdfStreamReader_New());
  PdfStreamReader_Load(reader.get(), stream, 0, 0, 0);
  if (!ReadBytes(PdfStreamReader_GetUndecodedFilter, reader.get()).empty()) return std::nullopt;
  return std::string(
      AsText(PdfStreamReader_GetData(reader.get()), PdfStreamReader_GetSize(reader.get())));
}

std::string ReadStored(PdfStream stream) {
  std::string bytes(PdfStream_GetRawSize(stream), '\0');
  if (!PdfStream_ReadRawData(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), SizeOf(bytes))) {
    bytes.clear();
  }
  return bytes;
}

PdfStream NewStream(std::string_view plain_bytes) {
  const PdfStream stream = PdfStream_New();
  PdfStream_Init(stream, BytesOf(plain_bytes), SizeOf(plain_bytes), PdfDictionary_New());
  return stream;
}

void SetPlainData(PdfStream stream, std::string_view bytes) {
  PdfStream_SetData(stream, BytesOf(bytes), SizeOf(bytes), false, 0);
}

void SetEncodedData(PdfStream stream, std::string_view bytes) {
  PdfDictionary_SetAtInteger(PdfStream_GetDict(stream), "Length", static_cast<int>(bytes.size()));
  PdfStream_SetData(stream, BytesOf(bytes), SizeOf(bytes), true, 0);
}

void SetDeflatedData(PdfStream stream, std::string_view plain_bytes) {
  uint8_t* encoded = nullptr;
  uint32_t size = 0;
  HostCodec_FlateEncode(BytesOf(plain_bytes), SizeOf(plain_bytes), &encoded, &size);
  const std::unique_ptr<uint8_t, CodecBufferReleaser> owner(encoded);
  if (!encoded) return SetPlainData(stream, plain_bytes);
  const PdfDictionary dictionary = PdfStream_GetDict(stream);
  PdfDictionary_SetAtName(dictionary, "Filter", "FlateDecode");
  PdfDictionary_RemoveAt(dictionary, "DecodeParms");
  SetEncodedData(stream, AsText(encoded, size));
}

Rect Normalized(const Rect& rect) {
  const auto [left, right] = std::minmax(rect.left, rect.right);
  const auto [bottom, top] = std::minmax(rect.bottom, rect.top);
  return {.left = left, .bottom = bottom, .right = right, .top = top};
}

}  // namespace summary
