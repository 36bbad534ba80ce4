#include <algorithm>
#include <bit>

#include "testbed/editor/pdf/export.h"
#include "testbed/editor/pdf/syntax.h"
#include "testbed/editor/services/services.h"

namespace editor {
namespace {

using pdf::Array;
using pdf::As;
using pdf::Dictionary;
using pdf::Object;
using pdf::PdfType;
using pdf::Reference;
using pdf::Stream;
using Key = const char*;

struct StreamReader : Resource {
  using Handle = host::PdfStreamReader;

  std::string data;
  std::string undecoded_filter;
};

std::string Copy(const uint8_t* bytes, uint32_t size) {
  return bytes ? std::string(bytes, bytes + size) : std::string();
}

PdfType TypeOf(const Object* object) { return object ? object->type : PdfType::kNone; }

std::unique_ptr<Reference> MakeReference(Pdf& document, int number) {
  return std::make_unique<Reference>(document.objects, number);
}

// A Rect or Matrix from an array of exactly its numbers, else its default value.
template <class Record>
Record ReadNumbers(Object* value) {
  std::array<float, sizeof(Record) / sizeof(float)> numbers;
  const Array* array = As<Array>(value);
  if (!array || array->items.size() != numbers.size()) return {};
  for (size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = static_cast<float>(pdf::NumberOf(array->At(i)));
  }
  return std::bit_cast<Record>(numbers);
}

std::u16string TextOf(Object* value) {
  const Stream* stream = As<Stream>(value);
  return stream ? pdf::DecodeText(pdf::Decode(*stream).value_or(""))
                : pdf::DecodeText(pdf::BytesOf(value));
}

std::string LastFilter(const Stream& stream) {
  Object* filter = stream.dictionary->Get("Filter");
  if (const Array* chain = As<Array>(filter)) filter = chain->At(chain->items.size() - 1);
  const std::string_view name = pdf::BytesOf(filter);
  return std::string(name.empty() ? "Unknown" : name);
}

// A position is the address of an entry's key.
template <class Iterator>
host::PdfPosition PositionOf(const Dictionary& dictionary, Iterator entry) {
  if (entry == dictionary.entries.end()) return nullptr;
  return reinterpret_cast<host::PdfPosition>(&entry->first);
}

Object* NextElement(Dictionary& dictionary, host::PdfPosition& position, std::string& key) {
  if (!position) return nullptr;
  const auto entry = dictionary.entries.find(*reinterpret_cast<const std::string*>(position));
  position = PositionOf(dictionary, std::next(entry));
  key = entry->first;
  return entry->second.get();
}

void ServeAnyObject(Server& server, Ledger& ledger) {
  server.Serve(host::PdfObject_GetType, [](Object& object) { return object.type; });
  server.Serve(host::PdfObject_GetDirect, [](Object& object) { return pdf::Direct(&object); });
  server.Serve(host::PdfObject_GetTargetType,
               [](Object& object) { return TypeOf(pdf::Direct(&object)); });
  server.Serve(host::PdfObject_GetObjNum, [](Object& object) { return object.number; });
  server.Serve(host::PdfObject_Clone,
               [&](Object& object, int direct) { return ledger.Lend(pdf::Clone(object, direct)); });
  server.ServeRelease<Object>(host::PdfObject_Release);
  server.Serve(host::PdfName_GetText, [](Object* object, ByteString& out) {
    out.bytes = TypeOf(object) == PdfType::kName ? pdf::BytesOf(object) : "";
  });

  server.Serve(host::PdfIndirectObjects_NewReference, [&](Pdf& document, int number) {
    return ledger.Lend(MakeReference(document, number));
  });
  server.Serve(host::PdfIndirectObjects_GetRefObjNum,
               [](Reference& reference) { return reference.target; });
  server.Serve(host::PdfIndirectObjects_SetRef,
               [](Reference& reference, Pdf& document, int number) {
                 reference.document = &document.objects;
                 reference.target = number;
               });
}

void ServeArrays(Server& server, Ledger& ledger) {
  server.Serve(host::PdfArray_New, [&] { return ledger.Make<Array>(); });
  server.Serve(host::PdfArray_GetCount, [](Array& array) { return array.items.size(); });
  server.Serve(host::PdfArray_GetAt, [](Array& array, int index) { return array.At(index); });
  server.Serve(host::PdfArray_GetNumber,
               [](Array& array, int index) { return pdf::NumberOf(array.At(index)); });
  server.Serve(host::PdfArray_Add,
               [&](Array& array, Object& object) { array.Add(ledger.Take(object)); });
  server.Serve(host::PdfArray_AddNumber,
               [](Array& array, float value) { array.Add(pdf::MakeNumber(value)); });
  server.Serve(host::PdfArray_AddReference, [](Array& array, Pdf& document, int number) {
    array.Add(MakeReference(document, number));
  });
}

void ServeDictionaryGetters(Server& server) {
  server.Serve(host::PdfDictionary_HasKey,
               [](Dictionary& d, Key key) { return d.Get(key) != nullptr; });
  server.Serve(host::PdfDictionary_GetElement, [](Dictionary& d, Key key) { return d.Get(key); });
  server.Serve(host::PdfDictionary_GetDict, [](Dictionary& d, Key key) {
    const Stream* stream = As<Stream>(d.Get(key));
    return stream ? stream->dictionary.get() : As<Dictionary>(d.Get(key));
  });
  server.Serve(host::PdfDictionary_GetStream,
               [](Dictionary& d, Key key) { return As<Stream>(d.Get(key)); });
  server.Serve(host::PdfDictionary_GetArray,
               [](Dictionary& d, Key key) { return As<Array>(d.Get(key)); });
  server.Serve(host::PdfDictionary_GetInteger,
               [](Dictionary& d, Key key) { return pdf::IntegerOf(d.Get(key)); });
  server.Serve(host::PdfDictionary_GetNumber,
               [](Dictionary& d, Key key) { return pdf::NumberOf(d.Get(key)); });
  server.Serve(host::PdfDictionary_GetRect, [](Dictionary& d, Key key, host::Rect* out) {
    return &(*out = ReadNumbers<host::Rect>(d.Get(key)));
  });
  server.Serve(host::PdfDictionary_GetMatrix, [](Dictionary& d, Key key, host::Matrix* out) {
    return &(*out = ReadNumbers<host::Matrix>(d.Get(key)));
  });
  server.Serve(host::PdfDictionary_GetText,
               [](Dictionary& d, Key key, WideString& out) { out.text = TextOf(d.Get(key)); });
  server.Serve(host::PdfDictionary_GetByteString, [](Dictionary& d, Key key, ByteString& out) {
    out.bytes = pdf::BytesOf(d.Get(key));
  });
  server.Serve(host::PdfDictionary_GetStartPosition,
               [](Dictionary& d) { return PositionOf(d, d.entries.begin()); });
  server.Serve(host::PdfDictionary_GetNextElement,
               [](Dictionary& d, host::PdfPosition* position, ByteString& key) {
                 return NextElement(d, *position, key.bytes);
               });
}

void ServeDictionarySetters(Server& server, Ledger& ledger) {
  server.Serve(host::PdfDictionary_New, [&] { return ledger.Make<Dictionary>(); });
  server.Serve(host::PdfDictionary_SetAt,
               [&](Dictionary& d, Key key, Object& object) { d.Set(key, ledger.Take(object)); });
  server.Serve(host::PdfDictionary_SetAtName,
               [](Dictionary& d, Key key, const char* name) { d.Set(key, pdf::MakeName(name)); });
  server.Serve(host::PdfDictionary_SetAtInteger,
               [](Dictionary& d, Key key, int value) { d.Set(key, pdf::MakeInteger(value)); });
  server.Serve(host::PdfDictionary_SetAtNumber,
               [](Dictionary& d, Key key, float value) { d.Set(key, pdf::MakeNumber(value)); });
  server.Serve(host::PdfDictionary_SetAtReference,
               [](Dictionary& d, Key key, Pdf& document, int number) {
                 d.Set(key, MakeReference(document, number));
               });
  server.Serve(host::PdfDictionary_RemoveAt, [](Dictionary& d, Key key) { d.entries.erase(key); });
}

void ServeStreams(Server& server, Ledger& ledger) {
  server.Serve(host::PdfStream_New, [&] { return ledger.Make<Stream>(); });
  server.Serve(host::PdfStream_Init,
               [&](Stream& stream, const uint8_t* bytes, uint32_t size, Dictionary* dictionary) {
                 if (dictionary) stream.dictionary = ledger.Take(*dictionary);
                 stream.SetEncoded(Copy(bytes, size));
               });
  server.Serve(host::PdfStream_SetData, [](Stream& stream, const uint8_t* bytes, uint32_t size,
                                           int encoded, int) {
    encoded ? stream.SetEncoded(Copy(bytes, size)) : stream.SetPlain(Copy(bytes, size));
  });
  server.Serve(host::PdfStream_GetDict, [](Stream& stream) { return stream.dictionary.get(); });
  server.Serve(host::PdfStream_GetRawSize, [](Stream& stream) { return stream.data.size(); });
  server.Serve(host::PdfStream_ReadRawData,
               [](Stream& stream, uint32_t offset, uint8_t* buffer, uint32_t size) {
                 if (uint64_t{offset} + size > stream.data.size()) return false;
                 std::copy_n(stream.data.begin() + offset, size, buffer);
                 return true;
               });
}

void ServeStreamReaders(Server& server, Ledger& ledger) {
  server.Serve(host::PdfStreamReader_New, [&] { return ledger.Make<StreamReader>(); });
  server.ServeRelease<StreamReader>(host::PdfStreamReader_Release);
  server.Serve(host::PdfStreamReader_Load, [](StreamReader& reader, Stream& stream, int, int, int) {
    std::optional<std::string> decoded = pdf::Decode(stream);
    reader.undecoded_filter = decoded ? "" : LastFilter(stream);
    reader.data = std::move(decoded).value_or(stream.data);
  });
  server.Serve(host::PdfStreamReader_GetData, [](StreamReader& reader) {
    return reinterpret_cast<const uint8_t*>(reader.data.data());
  });
  server.Serve(host::PdfStreamReader_GetSize,
               [](StreamReader& reader) { return reader.data.size(); });
  server.Serve(host::PdfStreamReader_GetUndecodedFilter,
               [](StreamReader& reader, ByteString& out) { out.bytes = reader.undecoded_filter; });
}

}  // namespace

void ServeObjects(Editor& editor) {
  ServeAnyObject(editor.server, editor.ledger);
  ServeArrays(editor.server, editor.ledger);
  ServeDictionaryGetters(editor.server);
  ServeDictionarySetters(editor.server, editor.ledger);
  ServeStreams(editor.server, editor.ledger);
  ServeStreamReaders(editor.server, editor.ledger);
}

}  // namespace editor
