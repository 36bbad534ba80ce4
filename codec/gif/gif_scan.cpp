/*
 * Reads the structure of a GIF file from input that may stop anywhere. ReadScreen takes the
 * header; ScanOneStep then runs the step that scan_ names, and the steps set the next one until
 * the trailer makes it kComplete. When bytes run short, a step returns kNeedMoreData and leaves
 * scan_ alone, so the next call repeats it. Headers read in several parts are taken from a copy of
 * input_, which is stored back once they are complete. A graphic control waits in pending_control_
 * for the image or plain text after it.
 */
#include <algorithm>
#include <utility>

#include "codec/gif/gif_context.h"

using enum KW_DecodeStatus;

namespace {

constexpr size_t kSignatureSize = 6;

constexpr uint8_t kExtensionIntroducer = '!';
constexpr uint8_t kImageSeparator = ',';
constexpr uint8_t kTrailer = ';';

constexpr uint8_t kPlainTextLabel = 0x01;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kCommentLabel = 0xFE;

// In the flags of the screen and image descriptors.
constexpr uint8_t kHasPalette = 0x80;
constexpr uint8_t kInterlaced = 0x40;
constexpr uint8_t kPaletteSizeBits = 0x07;

// Any year of the eighties passes as a version.
bool IsSignature(std::span<const uint8_t> bytes) {
  return std::equal(bytes.begin(), bytes.begin() + 4, "GIF8") && bytes[5] == 'a';
}

// Empty when the flags announce none.
std::optional<std::span<const uint8_t>> ReadPalette(ByteReader& reader, uint8_t flags) {
  // Flags of 0x81 give 3 * (2 << 1) = 12 bytes, which is four colours. Without a palette zero
  // bytes are read, which differs from nullopt, the sign that input ran short.
  return reader.ReadBytes(flags & kHasPalette ? 3 * (2 << (flags & kPaletteSizeBits)) : 0);
}

bool ReadArea(ByteReader& reader, KW_GifArea& area) {
  return reader.ReadLittleEndianFields(area.left, area.top, area.width, area.height);
}

}  // namespace

KW_DecodeStatus KW_GifContext::ParseHeader(KW_GifHeader& header) {
  const KW_DecodeStatus status = has_screen_ ? kDone : ReadScreen();
  if (status == kDone) header = header_;
  return status;
}

KW_DecodeStatus KW_GifContext::ReadFrameCount(int32_t& count) {
  // count is written only once the trailer has been read; later calls skip the loop and answer at
  // once.
  while (scan_ != Scan::kComplete) {
    if (const KW_DecodeStatus status = ScanOneStep(); status != kDone) return status;
  }
  count = frames_.size();
  return kDone;
}

std::optional<std::span<const uint8_t>> KW_GifContext::ReadSubBlock() {
  const std::optional<uint8_t> size = input_.PeekByte();
  // The size is only peeked at, so that a block cut short can be read again from its size byte. A
  // size of 3 reads 4 bytes and returns 3; a size of 0 returns an empty span, the terminator, and
  // not nullopt.
  const auto block = size ? input_.ReadBytes(1 + *size) : std::nullopt;
  if (!block) return std::nullopt;
  return block->subspan(1);
}

KW_DecodeStatus KW_GifContext::ReadScreen() {
  ByteReader reader = input_;
  const auto signature = reader.ReadBytes(kSignatureSize);
  if (!signature) return kNeedMoreData;
  if (!IsSignature(*signature)) return Fail("Not A Gif Image");
  uint16_t width, height;
  uint8_t flags, background_index;
  if (!reader.ReadLittleEndianFields(width, height, flags, background_index, aspect_ratio_)) {
    return kNeedMoreData;
  }
  const auto palette = ReadPalette(reader, flags);
  if (!palette) return kNeedMoreData;
  if (!global_palette_.Assign(*palette)) return Fail(kOutOfMemory);
  header_ = {width, height, global_palette_, background_index};
  has_screen_ = true;
  input_ = reader;
  return kDone;
}

KW_DecodeStatus KW_GifContext::ScanOneStep() {
  switch (scan_) {
    case Scan::kIntroducer:
      return ReadIntroducer();
    case Scan::kExtensionLabel:
      return ReadExtensionLabel();
    case Scan::kGraphicControl:
      return ReadGraphicControl();
    case Scan::kPlainTextHeader:
      return ReadPlainTextHeader();
    case Scan::kImageDescriptor:
      return ReadImageDescriptor();
    case Scan::kSubBlocks:
      return ReadSubBlocks();
    case Scan::kComplete:
      break;
  }
  return kDone;
}

KW_DecodeStatus KW_GifContext::ReadIntroducer() {
  const std::optional<uint8_t> introducer = input_.ReadByte();
  if (!introducer) return kNeedMoreData;
  // Any other byte leaves scan_ as it is, so it is passed over and the next one is tried.
  if (introducer == kExtensionIntroducer) scan_ = Scan::kExtensionLabel;
  if (introducer == kImageSeparator) scan_ = Scan::kImageDescriptor;
  if (introducer == kTrailer) scan_ = Scan::kComplete;
  return kDone;
}

KW_DecodeStatus KW_GifContext::ReadExtensionLabel() {
  const std::optional<uint8_t> label = input_.ReadByte();
  if (!label) return kNeedMoreData;
  switch (*label) {
    case kPlainTextLabel:
      scan_ = Scan::kPlainTextHeader;
      return kDone;
    case kGraphicControlLabel:
      scan_ = Scan::kGraphicControl;
      return kDone;
    case kCommentLabel:
      // Each comment replaces the one before.
      comment_.Clear();
      return ExpectSubBlocks(&comment_);
    default:
      return ExpectSubBlocks(nullptr);
  }
}

KW_DecodeStatus KW_GifContext::ReadGraphicControl() {
  uint8_t block_size, terminator;
  auto& [flags, delay, transparent_index] = pending_control_;
  if (!input_.ReadLittleEndianFields(block_size, flags, delay, transparent_index, terminator)) {
    return kNeedMoreData;
  }
  scan_ = Scan::kIntroducer;
  return kDone;
}

KW_DecodeStatus KW_GifContext::ReadPlainTextHeader() {
  // Joins plain_texts_ only when its header is complete, so that a repeated step does not add it
  // twice.
  auto record = std::make_unique<KW_GifPlainText>();
  if (!record) return Fail(kOutOfMemory);
  ByteReader reader = input_;
  if (!reader.Skip(1) || !ReadArea(reader, record->area) ||
      !reader.ReadLittleEndianFields(record->cell_width, record->cell_height,
                                     record->foreground_index, record->background_index)) {
    return kNeedMoreData;
  }
  KW_GifPlainText* added = plain_texts_.Add(std::move(record));
  if (!added) return Fail(kOutOfMemory);
  // Emptied on use, so that a control applies to a single record.
  added->control = std::exchange(pending_control_, {});
  input_ = reader;
  return ExpectSubBlocks(&added->text);
}

KW_DecodeStatus KW_GifContext::ReadImageDescriptor() {
  if (header_.width == 0 || header_.height == 0) return Fail("No Image Header Info");
  ByteReader reader = input_;
  KW_GifArea area;
  uint8_t flags;
  if (!ReadArea(reader, area) || !reader.ReadLittleEndianFields(flags)) return kNeedMoreData;
  // The 16-bit values are added as int and cannot wrap: 65535 + 1 is 65536. A frame that ends
  // right on the screen's edge passes.
  if (area.left + area.width > header_.width || area.top + area.height > header_.height) {
    return Fail("Image Data Out Of LSD, The File May Be Corrupt");
  }
  const auto palette = ReadPalette(reader, flags);
  const std::optional<uint8_t> minimum_code_size = palette ? reader.ReadByte() : std::nullopt;
  if (!minimum_code_size) return kNeedMoreData;

  KW_Buffer<uint8_t> local_palette;
  if (!palette->empty()) {
    // Comes after the last check for missing input, so that a repeated step does not ask twice.
    // frames_.size() is the index that this frame is about to get.
    local_palette = client_.AskLocalPalette(frames_.size(), static_cast<int32_t>(palette->size()));
    if (local_palette.size() != palette->size()) return Fail(kOutOfMemory);
    std::copy(palette->begin(), palette->end(), local_palette.begin());
  }
  KW_GifFrame* frame = frames_.Add(std::make_unique<KW_GifFrame>());
  if (!frame) return Fail(kOutOfMemory);
  // Must come before RecordPosition below, which reports the first byte still unread and so has to
  // see the code size byte as consumed.
  input_ = reader;
  *frame = {.control = std::exchange(pending_control_, {}),
            .area = area,
            .interlaced = (flags & kInterlaced) != 0,
            .local_palette = std::move(local_palette),
            .minimum_code_size = *minimum_code_size,
            .data_position = client_.RecordPosition()};
  return ExpectSubBlocks(nullptr);
}

KW_DecodeStatus KW_GifContext::ExpectSubBlocks(CKW_BinaryBuffer* text) {
  sub_block_text_ = text;
  scan_ = Scan::kSubBlocks;
  return kDone;
}

KW_DecodeStatus KW_GifContext::ReadSubBlocks() {
  // Blocks are consumed one by one, so a later call goes on with the first unfinished one, and
  // text already appended stays.
  while (const auto block = ReadSubBlock()) {
    if (block->empty()) {
      scan_ = Scan::kIntroducer;
      return kDone;
    }
    if (sub_block_text_ && !sub_block_text_->Append(*block)) return Fail(kOutOfMemory);
  }
  return kNeedMoreData;
}
