/*
 * Finds boxes in a JP2 file and reads from them how its channels become colours and what shape its
 * pixels have; it also tests whether a codestream is long enough for the tiles it announces.
 * FindBox takes a span of boxes and returns the contents of one, so nested boxes are reached by
 * calling it again on the result. A missing box gives an empty span, on which the field readers
 * fail, and the defaults in Jp2Header stay.
 */
#include "codec/jpx/jp2_header.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "codec/icc/icc_transform.h"
#include "core/byte_reader.h"
#include "core/checked_math.h"

namespace codec::jpx {
namespace {

using Bytes = std::span<const uint8_t>;
using Conversion = Jp2Header::Conversion;

constexpr size_t kSignatureSize = 12;
constexpr uint8_t kSignature[kSignatureSize] = {0,   0,   0,    12,   'j',  'P',
                                                ' ', ' ', '\r', '\n', 0x87, '\n'};

// Values of a box's length field that are no length.
constexpr uint32_t kToEndOfFile = 0;
constexpr uint32_t kLongLengthFollows = 1;

enum ColorMethod : uint8_t { kEnumerated = 1, kRestrictedProfile = 2, kAnyProfile = 3 };

struct EnumeratedSpace {
  uint32_t number;
  int32_t colors;
  Conversion conversion;
};
constexpr EnumeratedSpace kEnumeratedSpaces[] = {
    {12, 4, Conversion::kNone},     // CMYK
    {14, 3, Conversion::kFromLab},  // CIELAB
    {16, 3, Conversion::kNone},     // sRGB
    {17, 1, Conversion::kNone},     // Gray
    {18, 3, Conversion::kFromYcc},  // sYCC
};

// The contents of the first box of this type among `boxes`, as far as they are there.
Bytes FindBox(Bytes boxes, std::string_view type) {
  const auto wanted = LoadBigEndian<uint32_t>(reinterpret_cast<const uint8_t*>(type.data()));
  for (ByteReader reader(boxes);;) {
    const size_t start = reader.GetPosition();
    uint32_t short_length, found;
    if (!reader.ReadBigEndianFields(short_length, found)) return {};
    // A length counts the header too: 8 bytes, or 16 when the 64-bit length follows.
    uint64_t length = short_length == kToEndOfFile ? boxes.size() - start : short_length;
    if (short_length == kLongLengthFollows && !reader.ReadBigEndianFields(length)) return {};
    const size_t header_size = reader.GetPosition() - start;
    // Refusing a length shorter than the header keeps the subtraction below from wrapping.
    if (length < header_size) return {};
    // A box cut short yields what there is: one of 100 bytes with 40 left after its header gives
    // min(92, 40) = 40. As no more than the remainder is asked for, the result of the read can be
    // dereferenced.
    const uint64_t present = std::min<uint64_t>(length - header_size, reader.Remaining());
    const Bytes contents = *reader.ReadBytes(static_cast<size_t>(present));
    if (found == wanted) return contents;
  }
}

void ReadEnumeratedSpace(ByteReader& reader, Jp2Header& header) {
  const std::optional<uint32_t> number = reader.ReadBigEndian<uint32_t>();
  for (const EnumeratedSpace& space : kEnumeratedSpaces) {
    if (space.number != number) continue;
    header.colors = space.colors;
    header.conversion = space.conversion;
  }
  LabScale l, a, b;
  // The six fields count only together; if one is missing, the default scales apply.
  if (header.conversion == Conversion::kFromLab &&
      reader.ReadBigEndianFields(l.range, l.offset, a.range, a.offset, b.range, b.offset)) {
    header.lab_scales = {l, a, b};
  }
}

// Only JP2's own kind of profile is applied; any other just tells how many colours there are.
void ReadProfile(Bytes profile, bool is_restricted, Jp2Header& header) {
  const KW_IccColorSpace space = KW_GetProfileColorSpace(profile);
  // CMYK sets the count and then returns at the next test, so its profile is not kept.
  if (space == KW_IccColorSpace::kCmyk) header.colors = 4;
  if (space != KW_IccColorSpace::kGray && space != KW_IccColorSpace::kRgb) return;
  header.colors = space == KW_IccColorSpace::kGray ? 1 : 3;
  if (is_restricted) header.conversion = Conversion::kThroughProfile;
  header.profile = profile;
}

void ReadColorSpecification(Bytes box, Jp2Header& header) {
  ByteReader reader(box);
  uint8_t method, precedence, approximation;
  if (!reader.ReadBigEndianFields(method, precedence, approximation)) return;
  if (method == kEnumerated) {
    ReadEnumeratedSpace(reader, header);
  } else if (method == kRestrictedProfile || method == kAnyProfile) {
    ReadProfile(reader.Rest(), method == kRestrictedProfile, header);
  }
}

// The vertical resolution over the horizontal one.
std::optional<float> ReadAspectRatio(Bytes box) {
  uint16_t y_numerator, y_denominator, x_numerator, x_denominator;
  int8_t y_exponent, x_exponent;
  if (!ByteReader(box).ReadBigEndianFields(y_numerator, y_denominator, x_numerator, x_denominator,
                                           y_exponent, x_exponent) ||
      y_denominator == 0 || x_numerator == 0) {
    return std::nullopt;
  }
  // 300/1 down and 150/1 across with equal exponents give 2: pixels twice as wide as high. The
  // exponents are subtracted as int, so the difference cannot overflow.
  const double ratio = std::pow(10.0, y_exponent - x_exponent) * y_numerator / y_denominator *
                       x_denominator / x_numerator;
  // Turns away zero, which a zero y_numerator or x_denominator gives, and values too large or too
  // small for a normal float.
  if (!std::isnormal(static_cast<float>(ratio))) return std::nullopt;
  return static_cast<float>(ratio);
}

}  // namespace

bool IsJp2(Bytes data) {
  return data.size() >= kSignatureSize &&
         std::equal(kSignature, kSignature + kSignatureSize, data.begin());
}

bool HasRoomForItsTiles(Bytes data) {
  constexpr uint32_t kStartAndSizeMarkers = 0xFF4FFF51;
  constexpr uint16_t kTileHeaderSize = 14;
  uint32_t markers, right, bottom, left, top, tile_width, tile_height, tiles_left, tiles_top;
  uint16_t length, capabilities, components;
  if (!ByteReader(IsJp2(data) ? FindBox(data, "jp2c") : data)
           .ReadBigEndianFields(markers, length, capabilities, right, bottom, left, top, tile_width,
                                tile_height, tiles_left, tiles_top, components) ||
      markers != kStartAndSizeMarkers || tile_width == 0 || tile_height == 0) {
    return false;
  }
  // Each tile must account for at least 14 bytes, or one per component if that is more. With both
  // origins at 0, a 1000 by 600 image in tiles of 256 by 256 has 4 * 3 = 12 tiles, so 3 components
  // need 12 * 14 = 168 bytes. A product that overflows counts as too large.
  const std::optional<size_t> least_size = CheckedProduct(
      DivideRoundingUp(right - tiles_left, tile_width),
      DivideRoundingUp(bottom - tiles_top, tile_height), std::max(kTileHeaderSize, components));
  return least_size && *least_size <= data.size();
}

Jp2Header ReadJp2Header(Bytes file, int32_t codestream_components) {
  const Bytes boxes = FindBox(file, "jp2h");
  Jp2Header header{.colors = codestream_components};

  uint16_t palette_entries;
  uint8_t palette_columns;
  // A palette turns indices into as many channels as it has columns. It is read before the colour
  // specification, which may set another count.
  if (ByteReader(FindBox(boxes, "pclr")).ReadBigEndianFields(palette_entries, palette_columns)) {
    header.colors = palette_columns;
  }
  ReadColorSpecification(FindBox(boxes, "colr"), header);

  // The display resolution, or else that of the capture.
  const Bytes resolutions = FindBox(boxes, "res ");
  header.aspect_ratio = ReadAspectRatio(FindBox(resolutions, "resd"))
                            .value_or(ReadAspectRatio(FindBox(resolutions, "resc")).value_or(1));
  return header;
}

}  // namespace codec::jpx
