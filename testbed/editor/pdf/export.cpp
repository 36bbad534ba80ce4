/*
 * Copies our objects into a fresh qpdf file, either to write a whole document or to have qpdf undo
 * a stream's filters. Begin makes an empty counterpart for an object and queues it, and Fill later
 * adds the children, calling Begin for each one. Because qpdf handles share the object they stand
 * for, a container filled later is also complete wherever it was already inserted.
 */
#include "testbed/editor/pdf/export.h"

#include <deque>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace editor::pdf {
namespace {

QPDFObjectHandle ExportScalar(const Scalar& scalar) {
  switch (scalar.type) {
    case PdfType::kBoolean:
      return QPDFObjectHandle::newBool(scalar.text == "true");
    case PdfType::kNumber: {
      constexpr size_t kLongestInteger = 18;
      // Any number of up to 18 characters fits a long long, so std::stoll cannot overflow. "12"
      // becomes an integer, while "12.5" and longer tokens become reals that keep their text.
      const bool integer =
          scalar.text.find('.') == std::string::npos && scalar.text.size() <= kLongestInteger;
      return integer ? QPDFObjectHandle::newInteger(std::stoll(scalar.text))
                     : QPDFObjectHandle::newReal(scalar.text);
    }
    case PdfType::kString:
      return QPDFObjectHandle::newString(scalar.text);
    case PdfType::kName:
      return QPDFObjectHandle::newName("/" + scalar.text);
    default:
      return QPDFObjectHandle::newNull();
  }
}

// Containers are made empty and filled from a queue, which settles cycles and keeps a long chain
// of references off the stack.
class Exporter {
 public:
  // With a `document`, references into any other are refused.
  explicit Exporter(const Document* document) : document_(document) {
    file_.setSuppressWarnings(true);
    file_.emptyPDF();
  }

  QPDF& file() { return file_; }

  QPDFObjectHandle Export(Object* object) {
    QPDFObjectHandle exported = Begin(object);
    // Fill may append to the queue while it works on the front entry; a deque keeps references to
    // its elements valid then. The entry is removed only afterwards.
    for (; !unfilled_.empty(); unfilled_.pop_front()) {
      Fill(*unfilled_.front().first, unfilled_.front().second);
    }
    return exported;
  }

 private:
  QPDFObjectHandle Begin(Object* stored) {
    // This has to look at the reference itself, since Direct below leaves only the target, which
    // does not know its document.
    if (stored && stored->type == PdfType::kReference && document_ &&
        static_cast<Reference*>(stored)->document != document_) {
      throw std::logic_error("the document refers to an object of another document");
    }
    Object* object = Direct(stored);
    if (!object) return QPDFObjectHandle::newNull();
    // A second way to the same indirect object gets the same handle. This ends cycles such as a
    // page whose Parent lists it among its Kids.
    if (const auto found = indirect_.find(object); found != indirect_.end()) return found->second;

    QPDFObjectHandle exported = MakeEmpty(*object);
    if (object->number != 0) {
      // qpdf makes streams indirect from the start, so only the other kinds need a number here.
      if (!exported.isIndirect()) exported = file_.makeIndirectObject(exported);
      indirect_.emplace(object, exported);
    }
    unfilled_.emplace_back(object, exported);
    return exported;
  }

  QPDFObjectHandle MakeEmpty(const Object& object) {
    if (object.type == PdfType::kArray) return QPDFObjectHandle::newArray();
    if (object.type == PdfType::kDictionary) return QPDFObjectHandle::newDictionary();
    if (object.type == PdfType::kStream) return QPDFObjectHandle::newStream(&file_);
    // The cast relies on Begin having resolved references and on the containers being handled
    // above.
    return ExportScalar(static_cast<const Scalar&>(object));
  }

  void Fill(Object& object, QPDFObjectHandle exported) {
    if (const Array* array = As<Array>(&object)) {
      for (const auto& item : array->items) exported.appendItem(Begin(item.get()));
    } else if (const Dictionary* dictionary = As<Dictionary>(&object)) {
      for (const auto& [key, value] : dictionary->entries) {
        exported.replaceKey("/" + key, Begin(value.get()));
      }
    } else if (const Stream* stream = As<Stream>(&object)) {
      const QPDFObjectHandle none = QPDFObjectHandle::newNull();
      // Passing null for the filter and its parameters clears those entries, so the dictionary
      // must be filled afterwards to bring back its own Filter and DecodeParms.
      exported.replaceStreamData(stream->data, none, none);
      Fill(*stream->dictionary, exported.getDict());
    }
  }

  const Document* document_;
  QPDF file_;
  std::unordered_map<const Object*, QPDFObjectHandle> indirect_;
  std::deque<std::pair<Object*, QPDFObjectHandle>> unfilled_;
};

}  // namespace

std::string WriteFile(Document& document) {
  Exporter exporter(&document);
  // Export runs until its queue is empty, so the whole tree is in place before the writer starts.
  // Objects that the catalog does not lead to are left out.
  exporter.file().getTrailer().replaceKey("/Root", exporter.Export(document.Root()));

  std::string bytes;
  Pl_String sink("file", nullptr, bytes);
  QPDFWriter writer(exporter.file());
  writer.setOutputPipeline(&sink);
  writer.setMinimumPDFVersion("1.7");
  // The file's ID then depends on its contents and not on the time of saving.
  writer.setDeterministicID(true);
  writer.setDecodeLevel(qpdf_dl_none);  // Encoded streams are saved as the plug-in left them.
  writer.write();
  return bytes;
}

std::optional<std::string> Decode(const Stream& stream) {
  Object* filter = Direct(stream.dictionary->Get("Filter"));
  // Without a filter the stored bytes are already the plain ones.
  if (!filter) return stream.data;

  // A stream does not know its document, so there is none to check references against.
  Exporter exporter(nullptr);
  QPDFObjectHandle encoded = QPDFObjectHandle::newStream(&exporter.file());
  encoded.replaceStreamData(stream.data, exporter.Export(filter),
                            exporter.Export(stream.dictionary->Get("DecodeParms")));
  std::string bytes;
  Pl_String sink("stream", nullptr, bytes);
  bool decoded = false;
  try {
    // This level undoes lossless filters but leaves lossy ones such as DCTDecode. `decoded` stays
    // false then, and the bytes in the sink would still be encoded, so they are not returned.
    if (!encoded.pipeStreamData(&sink, &decoded, 0, qpdf_dl_specialized)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return decoded ? std::optional(std::move(bytes)) : std::nullopt;
}

}  // namespace editor::pdf
