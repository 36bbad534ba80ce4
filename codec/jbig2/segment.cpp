/*
 * Splits the stream into segments: ReadSegmentHeader reads the numbers, references and length,
 * then TakeSegmentData cuts out the data that follows and leaves the stream behind it. The two
 * must be called in this order, since the type and length from the header decide how the data is
 * cut. ReadRegionInfo then reads the fields that open a region's data.
 */
#include "codec/jbig2/segment.h"

#include <algorithm>
#include <array>

namespace codec::jbig2 {
namespace {

constexpr uint32_t kMostReferredSegments = 64;
// In the three bits of the short form, this announces the long one.
constexpr uint32_t kLongFormCount = 7;

constexpr std::array<uint8_t, 2> kMmrTerminator = {0x00, 0x00};
constexpr std::array<uint8_t, 2> kArithmeticTerminator = {0xFF, 0xAC};

// Also passes over the retention flags.
std::optional<uint32_t> ReadReferredCount(KW_Jbig2BitStream& stream) {
  const std::optional<uint32_t> short_count = stream.ReadAllBits(3);
  // An empty optional also differs from the constant, so a failed read returns here as nothing.
  if (short_count != kLongFormCount) {
    stream.AlignToByte();
    return short_count;
  }
  const std::optional<uint32_t> count = stream.ReadAllBits(29);
  // The flags take one bit for each referred segment and one more, in whole bytes: a count of 7
  // needs 1 byte, a count of 8 needs 2.
  if (count) stream.SkipBytes(*count / 8 + 1);
  return count;
}

bool ReadReferredNumbers(CJBig2_Module& module, KW_Jbig2BitStream& stream,
                         KW_Jbig2Segment& segment) {
  // References point to lower numbers, so the segment's own number sets their width: segment 256
  // refers to 255 at most and uses 8 bits, segment 257 uses 16.
  const uint32_t bits = segment.number > 65536 ? 32 : segment.number > 256 ? 16 : 8;
  for (uint32_t& referred : segment.referred) {
    const std::optional<uint32_t> number = stream.ReadAllBits(bits);
    if (!number) return false;
    // Refusing equal and higher numbers keeps references pointing backwards, so they cannot form a
    // cycle.
    if (*number >= segment.number) {
      module.Error("The referred segment number is greater than this segment number.");
      return false;
    }
    referred = *number;
  }
  return true;
}

// T.88 7.2.7. Leaves `stream` behind the row count.
std::optional<SegmentData> TakeTerminatedRegion(KW_Jbig2BitStream& stream) {
  // The search starts behind the data header, in which any bytes may occur.
  KW_Jbig2BitStream reader = stream;
  reader.SkipBytes(KW_Jbig2RegionInfo::kSize);
  const GenericRegionFlags flags(reader.ReadByte().value_or(0));
  // Each adaptive pixel takes two bytes, x and y.
  if (!flags.mmr) reader.SkipBytes(2 * GenericTemplate{flags.template_number}.AdaptiveCount());

  const std::span<const uint8_t> coded = reader.Rest();
  const auto& terminator = flags.mmr ? kMmrTerminator : kArithmeticTerminator;
  const auto found = std::search(coded.begin(), coded.end(), terminator.begin(), terminator.end());
  // Without a terminator `found` is the end of the data, so no row count can be read afterwards
  // and the function gives nothing.
  reader.SkipBytes(found - coded.begin() + terminator.size());
  // Runs from the region header through the terminator and leaves out the row count.
  const std::span<const uint8_t> data(stream.Rest().data(), reader.Rest().data());
  const std::optional<uint32_t> row_count = reader.ReadInt32();
  if (!row_count) return std::nullopt;
  // Assigned only on success, so after a failure the caller can still take the data from the old
  // position.
  stream = reader;
  return SegmentData{KW_Jbig2BitStream(data), row_count};
}

}  // namespace

KW_Jbig2Result ReadSegmentHeader(CJBig2_Module& module, KW_Jbig2BitStream& stream,
                                 KW_Jbig2Segment& segment) {
  const auto too_short = [&module] {
    module.Error("header too short.");
    return KW_Jbig2Result::kTooShort;
  };
  uint8_t flags;
  if (!stream.ReadFields(segment.number, flags)) return too_short();
  segment.type = static_cast<SegmentType>(BitField(flags, 0, 6));

  const std::optional<uint32_t> count = ReadReferredCount(stream);
  if (!count) return too_short();
  // The long form can announce over 500 million references, so the limit comes before memory is
  // requested.
  if (*count > kMostReferredSegments) {
    module.Error("Too many referred segments.");
    return KW_Jbig2Result::kLimitExceeded;
  }
  if (!segment.referred.Extend(*count)) return KW_Jbig2Result::kFailed;
  if (!ReadReferredNumbers(module, stream, segment)) return too_short();

  const std::optional<uint32_t> page = stream.ReadAllBits(BitField(flags, 6) ? 32 : 8);
  if (!page || !stream.ReadFields(segment.data_length)) return too_short();
  segment.page = *page;
  return KW_Jbig2Result::kOk;
}

SegmentData TakeSegmentData(const KW_Jbig2Segment& segment, KW_Jbig2BitStream& stream) {
  using enum SegmentType;
  if (segment.data_length == KW_Jbig2Segment::kUnknownLength &&
      (segment.type == kIntermediateGeneric || segment.type == kImmediateGeneric ||
       segment.type == kLosslessGeneric)) {
    if (const std::optional<SegmentData> data = TakeTerminatedRegion(stream)) return *data;
  }
  const std::span<const uint8_t> rest = stream.Rest();
  stream.SkipBytes(segment.data_length);
  // The size comes from how far the stream really moved: a declared length of 100 with 40 bytes
  // left gives 40.
  return {KW_Jbig2BitStream(rest.first(rest.size() - stream.Rest().size()))};
}

bool ReadRegionInfo(KW_Jbig2BitStream& stream, KW_Jbig2RegionInfo& region) {
  uint8_t flags;
  if (!stream.ReadFields(region.width, region.height, region.x, region.y, flags)) return false;
  // An unknown operator does not fail here; it leaves op empty, which has to be checked before
  // drawing.
  region.op = ToComposeOp(BitField(flags, 0, 3));
  return true;
}

}  // namespace codec::jbig2
