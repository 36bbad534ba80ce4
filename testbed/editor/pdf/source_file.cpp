/*
 * Opens a PDF with qpdf and turns its objects into our own trees on request. The constructor reads
 * the page order, the catalog's number and a table of all objects; Import then converts one entry
 * of that table. Conversion recurses through direct values and stops at indirect ones, which
 * become references, so it ends even when objects refer to each other in a circle.
 */
#include "testbed/editor/pdf/source_file.h"

#include <algorithm>
#include <qpdf/QPDFExc.hh>
#include <stdexcept>

namespace editor::pdf {
namespace {

// Declared ahead because containers and their elements import each other in turn.
std::unique_ptr<Object> ImportValue(QPDFObjectHandle value, Document& document);

std::unique_ptr<Object> ImportElement(QPDFObjectHandle element, Document& document) {
  if (element.isIndirect()) return std::make_unique<Reference>(document, element.getObjectID());
  return ImportValue(element, document);
}

std::unique_ptr<Dictionary> ImportDictionary(QPDFObjectHandle value, Document& document) {
  auto dictionary = std::make_unique<Dictionary>();
  for (const std::string& key : value.getKeys()) {
    // qpdf's keys begin with a slash, which our dictionaries leave out; the exporter puts it back.
    dictionary->Set(key.substr(1), ImportElement(value.getKey(key), document));
  }
  return dictionary;
}

std::unique_ptr<Stream> ImportStream(QPDFObjectHandle value, Document& document) {
  auto stream = std::make_unique<Stream>();
  stream->dictionary = ImportDictionary(value.getDict(), document);
  try {
    // The raw data are still encoded, which matches the Filter entries copied with the dictionary.
    const std::shared_ptr<Buffer> data = value.getRawStreamData();
    stream->data.assign(data->getBuffer(), data->getBuffer() + data->getSize());
  } catch (const QPDFExc&) {
    // The data are damaged; the stream stays empty, as it would in a viewer.
  }
  return stream;
}

std::unique_ptr<Object> ImportValue(QPDFObjectHandle value, Document& document) {
  switch (value.getTypeCode()) {
    case ot_boolean:
      return std::make_unique<Scalar>(PdfType::kBoolean, value.unparseResolved());
    case ot_integer:
      return MakeInteger(value.getIntValue());
    case ot_real:
      // The token is kept as it was read, so an untouched number is written back with the same
      // digits.
      return std::make_unique<Scalar>(PdfType::kNumber, value.getRealValue(),
                                      value.getNumericValue());
    case ot_string:
      return MakeString(value.getStringValue());
    case ot_name:
      return MakeName(value.getName().substr(1));
    case ot_array: {
      auto array = std::make_unique<Array>();
      for (const auto& item : value.getArrayAsVector()) array->Add(ImportElement(item, document));
      return array;
    }
    case ot_dictionary:
      return ImportDictionary(value, document);
    case ot_stream:
      return ImportStream(value, document);
    default:
      return MakeNull();
  }
}

}  // namespace

SourceFile::SourceFile(std::string bytes) : bytes_(std::move(bytes)) {
  constexpr const char* kNoPdf = "the file is not a PDF, or is damaged beyond repair";
  try {
    // Set before parsing, which is when qpdf would report what it repairs.
    file_.setSuppressWarnings(true);
    file_.processMemoryFile("source", bytes_.data(), bytes_.size());
    ReadStructure();
  } catch (const QPDFExc& error) {
    const bool locked = error.getErrorCode() == qpdf_e_password;
    throw std::runtime_error(locked ? "the file is locked by a password" : kNoPdf);
  } catch (const std::exception&) {
    throw std::runtime_error(kNoPdf);
  }
}

void SourceFile::ReadStructure() {
  for (QPDFObjectHandle page : file_.getAllPages()) page_numbers_.push_back(page.getObjectID());
  QPDFObjectHandle root = file_.getRoot();
  // A direct catalog gets a number here, which must happen before the objects are listed, or
  // Import would not find it.
  root_number_ = (root.isIndirect() ? root : file_.makeIndirectObject(root)).getObjectID();
  for (QPDFObjectHandle& object : file_.getAllObjects()) {
    // Null objects stay out of the table, so Import reports them as absent, and they do not raise
    // the highest number.
    if (object.isNull()) continue;
    highest_number_ = std::max(highest_number_, object.getObjectID());
    objects_[object.getObjectID()] = object;
  }
}

std::optional<uint32_t> SourceFile::Permissions() {
  int revision = 0;
  int bits = 0;
  if (!file_.isEncrypted(revision, bits)) return std::nullopt;
  // Early revisions have no bit of its own for accessibility.
  const uint32_t accessibility = file_.allowAccessibility() ? host::kPermissionAccessibility : 0;
  // qpdf's answer replaces the accessibility bit, and the other bits pass unchanged.
  return (static_cast<uint32_t>(bits) & ~host::kPermissionAccessibility) | accessibility;
}

std::unique_ptr<Object> SourceFile::Import(int number, Document& document) {
  const auto found = objects_.find(number);
  // ImportElement would be wrong here: the stored handle is indirect, so the result would be a
  // reference to the very object asked for.
  return found == objects_.end() ? nullptr : ImportValue(found->second, document);
}

}  // namespace editor::pdf
