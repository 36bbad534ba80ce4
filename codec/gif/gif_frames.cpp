/*
 * Decodes the image data of one listed frame and hands its rows to the client. It needs a
 * completed scan. DecodeFrame starts a frame or, after kNeedMoreData, resumes it when called again
 * with the same index; `progress_` holds the place, down to the column. Sub-blocks go one at a
 * time to the LZW decoder, whose output fills `row_` until a row can be delivered.
 */
#include "codec/author_record.h"
#include "codec/gif/gif_context.h"

using enum KW_DecodeStatus;

namespace {

constexpr char kBadImageData[] = "Decode Image Data Error";

struct InterlacePass {
  int32_t first_row;
  int32_t step;
};
// Ten rows arrive in the order 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
constexpr InterlacePass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

// In the flags of a graphic control extension.
constexpr uint8_t kHasTransparency = 0x01;
constexpr uint8_t kUserInput = 0x02;
constexpr int kDisposalShift = 2;
constexpr uint8_t kDisposalBits = 0x07;

KW_GifFrameInfo Describe(const KW_GifFrame& frame) {
  const auto [left, top, width, height] = frame.area;
  const auto [flags, delay, transparent_index] = frame.control;
  // Right and bottom are exclusive. Flags of 0x09 give disposal method 2 (9 >> 2) and a
  // transparent index that counts.
  return {.rect = {left, top, left + width, top + height},
          .local_palette = frame.local_palette,
          .delay = delay,
          .user_input = (flags & kUserInput) != 0,
          .transparent_index =
              flags & kHasTransparency ? transparent_index : KW_GifFrameInfo::kNoTransparency,
          .disposal_method = flags >> kDisposalShift & kDisposalBits,
          .interlaced = frame.interlaced};
}

}  // namespace

KW_DecodeStatus KW_GifContext::DecodeFrame(int32_t index, CKW_DIBAttribute* attribute) {
  const KW_GifFrame* frame = frames_.At(index);
  if (!frame) return kError;
  if (scan_ != Scan::kComplete) return Fail(kBadImageData);

  const KW_DecodeStatus status = progress_.frame == frame ? ContinueFrame() : BeginFrame(*frame);
  if (status == kNeedMoreData) return status;
  // Reached after errors too, so that the next call starts its frame afresh.
  progress_ = {};
  row_.Reset();
  if (status == kDone && attribute) FillAttribute(*frame, *attribute);
  return status;
}

KW_DecodeStatus KW_GifContext::BeginFrame(const KW_GifFrame& frame) {
  if (!row_.AllocateZeroed(frame.area.width)) return Fail(kOutOfMemory);
  // Comes before the client hears of the new position; afterwards it would drop input that the
  // client may set during that call.
  SetInput({});
  if (!client_.InputRecordPosition(frame.data_position, Describe(frame))) {
    return Fail("Error Read Record Position Data");
  }
  if (frame.area.width == 0 || frame.area.height == 0) return kDone;

  if (!lzw_) lzw_ = std::make_unique<KW_GifLzwDecoder>();
  if (!lzw_) return Fail(kOutOfMemory);
  if (!lzw_->Start(frame.minimum_code_size)) return Fail("Code Length Out Of Range");
  // Set last: from here on a repeated call resumes, and does not send the client back to the start
  // of the data.
  progress_ = {.frame = &frame, .rows_missing = frame.area.height};
  return ContinueFrame();
}

KW_DecodeStatus KW_GifContext::ContinueFrame() {
  while (const auto block = ReadSubBlock()) {
    // An empty block ends the data. Without an end code that is accepted only once all rows are
    // complete.
    if (block->empty()) return progress_.rows_missing == 0 ? kDone : Fail(kBadImageData);
    if (const KW_DecodeStatus status = DecodeSubBlock(*block); status != kNeedMoreData)
      return status;
  }
  return kNeedMoreData;
}

KW_DecodeStatus KW_GifContext::DecodeSubBlock(std::span<const uint8_t> data) {
  using Result = KW_GifLzwDecoder::Result;
  lzw_->SetInput(data);
  for (;;) {
    std::span<uint8_t> room = row_.span().subspan(progress_.column);
    // A few codes can make millions of surplus rows, too many to go through one by one.
    const Result result = progress_.rows_missing > 0 ? lzw_->Decode(room) : lzw_->Discard();
    // Decode shrinks `room` by what it wrote: with width 10 and column 4, 5 new bytes leave a room
    // of 1 and make the column 9.
    progress_.column = row_.size() - room.size();
    switch (result) {
      case Result::kFull:
        DeliverRow();
        break;
      case Result::kEndCode:
        // While rows are missing, an end code delivers the current row, full or not, and still
        // ends the frame as done.
        DeliverRow();
        return kDone;
      case Result::kInputUsedUp:
        return kNeedMoreData;
      case Result::kUnknownCode:
        return Fail("Decode Error, Out Of Range");
      case Result::kFirstCodeNoLiteral:
        return Fail(kBadImageData);
    }
  }
}

void KW_GifContext::DeliverRow() {
  auto& [frame, rows_missing, row, pass, column] = progress_;
  column = 0;
  if (rows_missing == 0) return;
  client_.ReadScanline(row, row_);
  // Returns before the step, which would run past the last pass once no row is left.
  if (--rows_missing == 0) return;
  // Low images skip whole passes: with height 2, row 0 leads to 8, 4 and 2, all too large, and
  // then to row 1.
  row += frame->interlaced ? kInterlacePasses[pass].step : 1;
  while (row >= frame->area.height) row = kInterlacePasses[++pass].first_row;
}

void KW_GifContext::FillAttribute(const KW_GifFrame& frame, CKW_DIBAttribute& attribute) const {
  attribute.gif_left = frame.area.left;
  attribute.gif_top = frame.area.top;
  attribute.aspect_ratio = aspect_ratio_;
  codec::ReadAuthorRecord(comment_.Bytes(), attribute);
}
