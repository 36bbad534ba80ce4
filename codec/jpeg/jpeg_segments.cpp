/*
 * Carries ICC profiles, Exif data and the author record in JPEG application segments, both ways.
 * For reading, a Keep function names the markers before the header is parsed; the matching Read
 * function then walks the library's list of kept segments. For writing, ICC and Exif data too long
 * for one segment are cut into pieces, each behind its signature. ICC pieces are numbered and can
 * be put in order, while Exif pieces are joined in the order of the list.
 */
#include "codec/jpeg/jpeg_segments.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

#include "codec/author_record.h"
#include "codec/output_buffer.h"

namespace codec::jpeg {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr int kIccMarker = JPEG_APP0 + 2;
constexpr int kAuthorMarker = JPEG_APP0 + 3;

// The array holds six bytes: four letters, the zero written out and the literal's own terminator.
// All six are compared and written.
constexpr uint8_t kExifSignature[] = "Exif\0";
constexpr uint8_t kIccSignature[] = "ICC_PROFILE";
// A sequence number, counted from 1, and the number of segments follow the signature.
constexpr size_t kIccNumbering = 2;

// The two-byte length field counts itself, which leaves 65535 - 2 bytes. After the signatures,
// that is 65527 bytes of Exif data or 65519 of an ICC profile.
constexpr size_t kLargestSegment = 65533;
constexpr size_t kExifPerSegment = kLargestSegment - sizeof(kExifSignature);
constexpr size_t kIccPerSegment = kLargestSegment - sizeof(kIccSignature) - kIccNumbering;

// Visits what follows the signature in each kept segment that has the marker and the signature.
template <class Visit>
void ForEachSegment(const Decompressor& decompressor, int marker, Bytes signature, Visit visit) {
  for (auto* segment = decompressor.record().marker_list; segment; segment = segment->next) {
    const Bytes data(segment->data, segment->data_length);
    if (segment->marker == marker && data.size() >= signature.size() &&
        std::equal(signature.begin(), signature.end(), data.begin())) {
      visit(data.subspan(signature.size()));
    }
  }
}

bool Append(OutputBuffer& output, Bytes bytes) {
  if (!output.Reserve(bytes.size())) return false;
  std::copy(bytes.begin(), bytes.end(), output.room().begin());
  output.Commit(bytes.size());
  return true;
}

bool ReadExif(const Decompressor& decompressor, CKW_DIBExif& exif) {
  OutputBuffer joined;
  bool complete = true;
  ForEachSegment(decompressor, kExifMarker, kExifSignature,
                 [&](Bytes payload) { complete = complete && Append(joined, payload); });
  // Six bytes cannot even hold the header of Exif data.
  exif.data =
      complete && joined.size() > sizeof(kExifSignature) ? joined.Take() : KW_Buffer<uint8_t>();
  return complete;
}

// The library takes the length before the first byte, so the pieces are added up first.
void WriteSegment(j_compress_ptr record, int marker, std::initializer_list<Bytes> pieces) {
  size_t size = 0;
  for (const Bytes piece : pieces) size += piece.size();
  jpeg_write_m_header(record, marker, static_cast<unsigned>(size));
  for (const Bytes piece : pieces) {
    for (const uint8_t byte : piece) jpeg_write_m_byte(record, byte);
  }
}

Bytes TakeFront(Bytes& bytes, size_t most) {
  const Bytes front = bytes.first(std::min(bytes.size(), most));
  bytes = bytes.subspan(front.size());
  return front;
}

}  // namespace

void KeepIccSegments(Decompressor& decompressor) { decompressor.KeepSegments(kIccMarker); }

bool ReadIccProfile(const Decompressor& decompressor, KW_Buffer<uint8_t>& profile) {
  profile.Reset();
  // Has a slot for each value of a byte, so even a number that is out of range can be stored
  // before the set is refused.
  std::array<Bytes, UINT8_MAX + 1> by_number{};
  size_t found = 0;
  size_t total = 0;
  bool consistent = true;
  ForEachSegment(decompressor, kIccMarker, kIccSignature, [&](Bytes segment) {
    if (segment.size() < kIccNumbering) return;
    const uint8_t number = segment[0];
    if (found++ == 0) total = segment[1];
    // Segments must agree on the total, and a number may come once, from 1 to the total. A stored
    // segment has at least its two numbering bytes, so an empty slot means the number is new.
    consistent = consistent && segment[1] == total && number >= 1 && number <= total &&
                 by_number[number].empty();
    by_number[number] = segment;
  });
  // With distinct numbers in range, a matching count proves that none is missing: 1 and 3 of 3
  // give a count of 2, and the profile stays empty. That is no failure.
  if (!consistent || found != total) return true;

  OutputBuffer joined;
  for (size_t number = 1; number <= total; ++number) {
    if (!Append(joined, by_number[number].subspan(kIccNumbering))) return false;
  }
  profile = joined.Take();
  return true;
}

void KeepAttributeSegments(Decompressor& decompressor) {
  decompressor.KeepSegments(kExifMarker);
  decompressor.KeepSegments(kAuthorMarker);
}

bool ReadAttributes(const Decompressor& decompressor, CKW_DIBAttribute& attribute) {
  const jpeg_decompress_struct& record = decompressor.record();
  attribute.x_resolution = record.X_density;
  attribute.y_resolution = record.Y_density;
  attribute.resolution_unit = static_cast<KW_ResolutionUnit>(record.density_unit);
  ForEachSegment(decompressor, kAuthorMarker, {}, [&](Bytes segment) {
    if (segment.size() < kShortestAuthorRecord) return;
    // Clears what the caller or an earlier segment left, so that values from two records do not
    // mix.
    attribute.author.Empty();
    attribute.time = {};
    ReadAuthorRecord(segment, attribute);
  });
  return !attribute.exif || ReadExif(decompressor, *attribute.exif);
}

void WriteIccProfile(j_compress_ptr record, Bytes profile) {
  // 100000 bytes give 100000 / 65519 + 1 = 2 segments, of 65519 and 34481 bytes.
  const size_t total = profile.size() / kIccPerSegment + 1;
  // The total has to stay below 255: at 255 the one-byte counter below would wrap to 0 and the
  // loop would not end. A profile that needs more segments is left out without an error.
  if (profile.empty() || total >= UINT8_MAX) return;
  for (uint8_t number = 1; number <= total; ++number) {
    const uint8_t numbering[kIccNumbering] = {number, static_cast<uint8_t>(total)};
    WriteSegment(record, kIccMarker,
                 {kIccSignature, numbering, TakeFront(profile, kIccPerSegment)});
  }
}

void WriteAttributeSegments(j_compress_ptr record, const CKW_DIBAttribute& attribute) {
  for (Bytes exif = attribute.exif ? attribute.exif->data.span() : Bytes(); !exif.empty();) {
    WriteSegment(record, kExifMarker, {kExifSignature, TakeFront(exif, kExifPerSegment)});
  }
  AuthorRecordStorage storage;
  WriteSegment(record, kAuthorMarker, {WriteAuthorRecord(attribute, storage)});
}

}  // namespace codec::jpeg
