// PDF objects as a tree in which each node has one address and one owner. A reference is a node
// of its own, and no node needs a document until it becomes an indirect object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/host/handles.h"
#include "testbed/editor/ledger.h"

namespace editor::pdf {

class Document;
using host::PdfType;

struct Object : Resource {
  using Handle = host::PdfObject;
  explicit Object(PdfType kind) : type(kind) {}

  const PdfType type;
  int number = 0;  // Nonzero for an indirect object.
};

// A null, boolean, number, string or name. `text` is a string's bytes, a name without its slash,
// or the token of the others.
struct Scalar : Object {
  Scalar(PdfType kind, std::string token, double numeric_value = 0)
      : Object(kind), text(std::move(token)), value(numeric_value) {}

  std::string text;
  double value;
};

struct Reference : Object {
  using Handle = host::PdfReference;
  static constexpr PdfType kType = PdfType::kReference;
  Reference(Document& owner, int object_number)
      : Object(kType), document(&owner), target(object_number) {}

  Document* document;
  int target;
};

// A reference's target, which may be null, or else the object itself.
Object* Direct(Object* object);

// The object, or a reference's target, if that is a T.
template <class T>
T* As(Object* object) {
  object = Direct(object);
  return object && object->type == T::kType ? static_cast<T*>(object) : nullptr;
}

// These follow a reference too, and give zero or nothing for an object of another kind.
double NumberOf(Object* object);
int IntegerOf(Object* object);
std::string_view BytesOf(Object* string_or_name);

struct Array : Object {
  using Handle = host::PdfArray;
  static constexpr PdfType kType = PdfType::kArray;
  Array() : Object(kType) {}

  Object* At(size_t index) const { return index < items.size() ? items[index].get() : nullptr; }
  template <class T>
  T& Add(std::unique_ptr<T> item) {
    return static_cast<T&>(*items.emplace_back(std::move(item)));
  }

  std::vector<std::unique_ptr<Object>> items;
};

struct Dictionary : Object {
  using Handle = host::PdfDictionary;
  static constexpr PdfType kType = PdfType::kDictionary;
  Dictionary();

  Object* Get(std::string_view key) const;
  template <class T>
  T& Set(std::string key, std::unique_ptr<T> value) {
    return static_cast<T&>(*(entries[std::move(key)] = std::move(value)));
  }
  // The dictionary under `key`, made if there is none.
  Dictionary& Subdictionary(const std::string& key);

  std::map<std::string, std::unique_ptr<Object>, std::less<>> entries;
  const uint64_t serial;  // Unlike the address, never used again.
};

struct Stream : Object {
  using Handle = host::PdfStream;
  static constexpr PdfType kType = PdfType::kStream;
  Stream() : Object(kType) {}

  // Stores bytes that the dictionary's filters have already encoded.
  void SetEncoded(std::string bytes);
  // Stores bytes as they are and drops the filters.
  void SetPlain(std::string bytes);

  std::unique_ptr<Dictionary> dictionary = std::make_unique<Dictionary>();
  std::string data;
};

std::unique_ptr<Scalar> MakeNull();
std::unique_ptr<Scalar> MakeName(std::string name);
std::unique_ptr<Scalar> MakeString(std::string bytes);
std::unique_ptr<Scalar> MakeInteger(int64_t value);
std::unique_ptr<Scalar> MakeNumber(double value);

// A deep copy. With `resolve`, references become copies of their targets, or null where they lead
// nowhere or back to an object on the way down.
std::unique_ptr<Object> Clone(Object& object, bool resolve);

}  // namespace editor::pdf
