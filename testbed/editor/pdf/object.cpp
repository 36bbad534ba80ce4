/*
 * Implements the object tree: following references, reading values leniently, editing dictionaries
 * and streams, and copying. Most readers go through Direct, which may make a Document import the
 * target, so even a lookup can create objects. Scalars hold both a token for writing and a number
 * for calculating, and the Make functions set the two together.
 */
#include "testbed/editor/pdf/object.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <qpdf/QUtil.hh>
#include <set>

#include "testbed/editor/pdf/document.h"

namespace editor::pdf {
namespace {

constexpr int kDecimalPlaces = 5;

uint64_t next_serial = 0;

// `ancestors_` holds the objects between the root of the copy and the present one. An object
// leaves the set once it is copied, so one that two siblings refer to is copied twice, and only a
// way back to an ancestor turns into null.
class Cloner {
 public:
  explicit Cloner(bool resolve) : resolve_(resolve) {}

  std::unique_ptr<Object> Copy(Object& stored) {
    Object* object = resolve_ ? Direct(&stored) : &stored;
    if (!object || !ancestors_.insert(object).second) return MakeNull();
    std::unique_ptr<Object> copy = CopyByType(*object);
    ancestors_.erase(object);
    return copy;
  }

 private:
  std::unique_ptr<Object> CopyByType(Object& object) {
    switch (object.type) {
      case PdfType::kArray:
        return CopyArray(static_cast<Array&>(object));
      case PdfType::kDictionary:
        return CopyDictionary(static_cast<Dictionary&>(object));
      case PdfType::kStream:
        return CopyStream(static_cast<Stream&>(object));
      case PdfType::kReference: {
        const auto& reference = static_cast<Reference&>(object);
        // The copy still points at the same target in the same document, even if it is placed in
        // another one.
        return std::make_unique<Reference>(*reference.document, reference.target);
      }
      default: {
        const auto& scalar = static_cast<Scalar&>(object);
        return std::make_unique<Scalar>(scalar.type, scalar.text, scalar.value);
      }
    }
  }

  std::unique_ptr<Array> CopyArray(const Array& array) {
    auto copy = std::make_unique<Array>();
    // Items are dereferenced without a test, so containers must hold null objects and not null
    // pointers.
    for (const auto& item : array.items) copy->Add(Copy(*item));
    return copy;
  }

  std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& dictionary) {
    auto copy = std::make_unique<Dictionary>();
    for (const auto& [key, value] : dictionary.entries) copy->Set(key, Copy(*value));
    return copy;
  }

  std::unique_ptr<Stream> CopyStream(const Stream& stream) {
    auto copy = std::make_unique<Stream>();
    copy->dictionary = CopyDictionary(*stream.dictionary);
    copy->data = stream.data;
    return copy;
  }

  bool resolve_;
  std::set<const Object*> ancestors_;
};

}  // namespace

// One step is enough because Document refuses to store a reference as an indirect object.
Object* Direct(Object* object) {
  if (!object || object->type != PdfType::kReference) return object;
  const auto& reference = static_cast<Reference&>(*object);
  return reference.document->Find(reference.target);
}

double NumberOf(Object* object) {
  object = Direct(object);
  return object && object->type == PdfType::kNumber ? static_cast<Scalar*>(object)->value : 0;
}

int IntegerOf(Object* object) {
  // Clamping comes before the cast, as converting a double outside the range of int is undefined.
  // 3e9 gives 2147483647, and 2.9 gives 2.
  return static_cast<int>(std::clamp<double>(NumberOf(object), INT_MIN, INT_MAX));
}

// The view points into the object's own text and is valid only until that is changed or destroyed.
std::string_view BytesOf(Object* string_or_name) {
  const Object* object = Direct(string_or_name);
  if (!object || (object->type != PdfType::kString && object->type != PdfType::kName)) return "";
  return static_cast<const Scalar*>(object)->text;
}

Dictionary::Dictionary() : Object(kType), serial(next_serial++) {}

Object* Dictionary::Get(std::string_view key) const {
  const auto found = entries.find(key);
  return found == entries.end() ? nullptr : found->second.get();
}

Dictionary& Dictionary::Subdictionary(const std::string& key) {
  // A reference under the key is followed, so a shared dictionary is edited in place. A value of
  // any other kind is replaced.
  Dictionary* existing = As<Dictionary>(Get(key));
  return existing ? *existing : Set(key, std::make_unique<Dictionary>());
}

// Length has to follow every change of the data; Filter is left alone, as it must already describe
// these bytes.
void Stream::SetEncoded(std::string bytes) {
  data = std::move(bytes);
  dictionary->Set("Length", MakeInteger(static_cast<int64_t>(data.size())));
}

void Stream::SetPlain(std::string bytes) {
  // Filter entries left in place would make a reader decode bytes that are not encoded.
  dictionary->entries.erase("Filter");
  dictionary->entries.erase("DecodeParms");
  SetEncoded(std::move(bytes));
}

std::unique_ptr<Scalar> MakeNull() { return std::make_unique<Scalar>(PdfType::kNull, "null"); }

std::unique_ptr<Scalar> MakeName(std::string name) {
  return std::make_unique<Scalar>(PdfType::kName, std::move(name));
}

std::unique_ptr<Scalar> MakeString(std::string bytes) {
  return std::make_unique<Scalar>(PdfType::kString, std::move(bytes));
}

std::unique_ptr<Scalar> MakeInteger(int64_t value) {
  // The text comes from the integer itself and stays exact, even where the double has to round.
  return std::make_unique<Scalar>(PdfType::kNumber, std::to_string(value),
                                  static_cast<double>(value));
}

std::unique_ptr<Scalar> MakeNumber(double value) {
  // PDF has no notation for infinity or NaN.
  if (!std::isfinite(value)) value = 0;
  // Only the text is rounded: 0.1234567 is written as 0.12346, while `value` keeps every digit.
  return std::make_unique<Scalar>(PdfType::kNumber, QUtil::double_to_string(value, kDecimalPlaces),
                                  value);
}

std::unique_ptr<Object> Clone(Object& object, bool resolve) { return Cloner(resolve).Copy(object); }

}  // namespace editor::pdf
