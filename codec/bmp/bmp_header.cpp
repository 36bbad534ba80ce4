#include <algorithm>
#include <cstdlib>

#include "codec/bmp/bmp_context.h"
#include "codec/dib_attribute.h"
#include "codec/row_size.h"
#include "core/checked_math.h"

using enum KW_DecodeStatus;
using Compression = KW_BmpContext::Compression;
using Info = KW_BmpContext::Info;

namespace {

constexpr uint16_t kFileType = 0x4D42;  // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr KW_BmpContext::Masks kFiveBitMasks = {0x001F, 0x03E0, 0x7C00};
constexpr char kUnsupported[] = "Unsupported Bmp File";

// Both read what follows the size.
bool ReadCoreHeader(ByteReader& reader, Info& info) {
  uint16_t width, height;
  if (!reader.ReadLittleEndianFields(width, height, info.planes, info.depth)) return false;
  info.width = width;
  info.height = height;
  return true;
}

bool ReadInfoHeader(ByteReader& reader, Info& info) {
  uint32_t compression, image_size, colors_important;
  if (!reader.ReadLittleEndianFields(info.width, info.height, info.planes, info.depth, compression,
                                     image_size, info.x_resolution, info.y_resolution,
                                     info.colors_used, colors_important)) {
    return false;
  }
  info.compression = static_cast<Compression>(compression);
  return reader.Skip(info.size - kInfoHeaderSize);
}

// The later versions of the header are read only where their further fields cannot matter.
bool IsSupported(const Info& info) {
  return info.size <= kInfoHeaderSize ||
         (info.compression == Compression::kNone && info.planes == 1 && info.colors_used == 0);
}

// 0 for a depth that is not known.
int32_t OutputComponents(int32_t depth) {
  switch (depth) {
    case 1:
    case 4:
    case 8:
      return 1;
    case 16:
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

bool IsSound(const Info& info) {
  if (OutputComponents(info.depth) == 0 || info.compression > Compression::kBitFields) return false;
  if (info.colors_used < 0 || info.colors_used > int64_t{1} << info.depth) return false;
  if (info.compression == Compression::kBitFields && info.depth != 16 && info.depth != 32)
    return false;
  return info.width > 0 && info.height != INT32_MIN;
}

}  // namespace

KW_DecodeStatus KW_BmpContext::ParseHeader(KW_BmpHeader& header, CKW_DIBAttribute* attribute) {
  if (state_ == State::kEnded) return Fail(kWrongState);
  KW_DecodeStatus status = state_ == State::kHeaders ? ReadHeaders() : kDone;
  if (status == kDone && state_ == State::kColors) status = ReadColors();
  if (status == kError) state_ = State::kEnded;
  if (status != kDone) return status;

  header = header_;
  if (attribute) {
    attribute->resolution_unit = KW_ResolutionUnit::kPerMetre;
    attribute->x_resolution = info_.x_resolution;
    attribute->y_resolution = info_.y_resolution;
    attribute->bmp_compression = static_cast<int32_t>(info_.compression);
  }
  return kDone;
}

KW_DecodeStatus KW_BmpContext::ReadHeaders() {
  ByteReader reader = input_;
  uint16_t type;
  uint32_t file_size, reserved;
  if (!reader.ReadLittleEndianFields(type, file_size, reserved, pixels_offset_))
    return kNeedMoreData;
  if (type != kFileType) return Fail("Not A Bmp Image");
  if (!reader.ReadLittleEndianFields(info_.size)) return kNeedMoreData;
  const bool is_core = info_.size == kCoreHeaderSize;
  if (!is_core && (info_.size < kInfoHeaderSize || !IsValidSize(info_.size)))
    return Fail(kUnsupported);
  if (!(is_core ? ReadCoreHeader(reader, info_) : ReadInfoHeader(reader, info_)))
    return kNeedMoreData;
  if (!IsSupported(info_)) return Fail(kUnsupported);
  if (!IsSound(info_)) return Fail(kCorrupt);
  input_ = reader;
  state_ = State::kColors;
  return SetUpRows();
}

KW_DecodeStatus KW_BmpContext::SetUpRows() {
  header_ = {info_.width, std::abs(info_.height), info_.height < 0, OutputComponents(info_.depth)};
  const auto source_bytes = codec::RowBytes({info_.width, info_.depth}, codec::kWordAligned);
  const auto output_bytes =
      codec::RowBytes({info_.width, header_.components, 8}, codec::kWordAligned);
  if (!source_bytes || !output_bytes) return Fail(kCorrupt);
  source_row_bytes_ = *source_bytes;
  return row_.AllocateZeroed(*output_bytes) ? kDone : Fail(kOutOfMemory);
}

KW_DecodeStatus KW_BmpContext::ReadColors() {
  const size_t start = input_.GetPosition();
  if (info_.depth == 16) masks_ = kFiveBitMasks;
  const KW_DecodeStatus status = info_.compression == Compression::kBitFields ? ReadMasks()
                                 : info_.depth <= 8                           ? ReadPalette()
                                                                              : kDone;
  if (status != kDone) return status;
  const auto colors_size = static_cast<uint32_t>(input_.GetPosition() - start);
  pixels_offset_ = std::max(pixels_offset_, kFileHeaderSize + info_.size + colors_size);
  state_ = State::kBeforePixels;
  return kDone;
}

KW_DecodeStatus KW_BmpContext::ReadMasks() {
  auto& [blue, green, red] = masks_;
  if (!input_.ReadLittleEndianFields(red, green, blue)) return kNeedMoreData;
  if ((red & green) || (red & blue) || (green & blue))
    return Fail("The Bitfield Bmp File Is Corrupt");
  return kDone;
}

KW_DecodeStatus KW_BmpContext::ReadPalette() {
  const size_t count = info_.colors_used ? info_.colors_used : 1 << info_.depth;
  const size_t entry_size = info_.size == kCoreHeaderSize ? 3 : 4;
  const auto entries = input_.ReadBytes(count * entry_size);
  if (!entries) return kNeedMoreData;
  if (!palette_.AllocateZeroed(count)) return Fail(kOutOfMemory);
  for (size_t i = 0; i < entries->size(); ++i) {
    palette_[i / entry_size] |= uint32_t{(*entries)[i]} << i % entry_size * 8;
  }
  header_.palette = palette_;
  return kDone;
}
