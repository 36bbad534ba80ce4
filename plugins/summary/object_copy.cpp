/*
 * Copies an object and all it refers to from one document into another, without recursion through
 * containers. Containers are created empty and queued, then filled one at a time, which may queue
 * more. The map of object numbers belongs to the caller, so several copies into one summary share
 * what they have in common.
 */
#include "plugins/summary/object_copy.h"

#include <algorithm>
#include <span>
#include <vector>

#include "plugins/summary/ascii.h"
#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

// A container is first made empty and filled later from a work list. A reference cycle therefore
// finds the copy's number, and no chain of references is too long for the stack.
class Copier {
 public:
  Copier(PdfDocument summary, ObjectMap& copied) : summary_(summary), copied_(copied) {}

  PdfObject Copy(PdfObject source) {
    // The top object is only begun here and may still be empty; the pointer stays the same while
    // the loop fills it.
    const PdfObject copy = Begin(source);
    while (!unfilled_.empty()) {
      const Job job = unfilled_.back();
      unfilled_.pop_back();
      Fill(job);
    }
    return copy;
  }

 private:
  struct Job {
    PdfObject source;
    PdfObject copy;
  };

  PdfObject Begin(PdfObject source) {
    switch (PdfObject_GetType(source)) {
      case PdfType::kNone:
        return nullptr;
      case PdfType::kArray:
        return FillLater(source, PdfArray_New());
      case PdfType::kDictionary:
        return FillLater(source, PdfDictionary_New());
      case PdfType::kStream:
        return FillLater(source, NewStream());
      case PdfType::kReference:
        return BeginReference(AsReference(source));
      default:
        // Simple values such as numbers, names and strings hold no references, so a plain clone is
        // complete.
        return PdfObject_Clone(source, true);
    }
  }

  PdfObject FillLater(PdfObject source, PdfObject copy) {
    unfilled_.push_back({source, copy});
    return copy;
  }

  PdfObject BeginReference(PdfReference reference) {
    // Zero marks a target without a copy. A reference that leads nowhere leaves the zero, so it is
    // simply tried again next time.
    int& number = copied_[PdfIndirectObjects_GetRefObjNum(reference)];
    if (number == 0) {
      const PdfObject target = PdfObject_GetDirect(reference);
      if (!target || AsReference(target)) return nullptr;
      // The number is recorded while the copy is still empty. If A refers to B and B back to A,
      // filling B finds A's number and the cycle ends.
      number = PdfDocument_AddIndirectObject(summary_, Begin(target));
    }
    return PdfIndirectObjects_NewReference(summary_, number);
  }

  // A stream can only stand in a container by reference.
  PdfObject BeginMember(PdfObject source) {
    const PdfObject copy = Begin(source);
    if (!AsStream(copy)) return copy;
    return PdfIndirectObjects_NewReference(summary_, PdfDocument_AddIndirectObject(summary_, copy));
  }

  void Fill(const Job& job) {
    if (const PdfArray array = AsArray(job.source)) {
      FillArray(array, AsArray(job.copy));
    } else if (const PdfStream stream = AsStream(job.source)) {
      FillStream(stream, AsStream(job.copy));
    } else {
      FillDictionary(AsDictionary(job.source), AsDictionary(job.copy));
    }
  }

  void FillArray(PdfArray source, PdfArray copy) {
    for (const PdfObject element : ElementsOf(source)) {
      if (const PdfObject member = BeginMember(element)) PdfArray_Add(copy, member);
    }
  }

  void FillDictionary(PdfDictionary source, PdfDictionary copy,
                      std::span<const std::string_view> left_out = {}) {
    for (const auto& [key, value] : EntriesOf(source)) {
      if (EqualsIgnoringCase(key, "Parent") || std::ranges::count(left_out, key) > 0) continue;
      // A value that leads nowhere is dropped with its key, which in PDF means the same as a null
      // value.
      if (const PdfObject member = BeginMember(value)) {
        PdfDictionary_SetAt(copy, key.c_str(), member);
      }
    }
  }

  void FillStream(PdfStream source, PdfStream copy) {
    static constexpr std::string_view kLengthKey[] = {"Length"};
    static constexpr std::string_view kEncodingKeys[] = {"Length", "Filter", "DecodeParms"};
    // Decoded data is compressed afresh, so the old filter entries must go. Data that cannot be
    // decoded is carried over as stored and keeps its filters, which still describe it. "Length"
    // is left out either way.
    if (const std::optional<std::string> decoded = ReadDecoded(source)) {
      FillDictionary(PdfStream_GetDict(source), PdfStream_GetDict(copy), kEncodingKeys);
      SetDeflatedData(copy, *decoded);
    } else {
      FillDictionary(PdfStream_GetDict(source), PdfStream_GetDict(copy), kLengthKey);
      SetEncodedData(copy, ReadStored(source));
    }
  }

  PdfDocument summary_;
  ObjectMap& copied_;
  std::vector<Job> unfilled_;
};

}  // namespace

PdfObject DeepCopyObject(PdfObject source, PdfDocument summary, ObjectMap& copied) {
  return Copier(summary, copied).Copy(source);
}

}  // namespace summary
