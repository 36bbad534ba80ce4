#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/gif/gif_lzw.h"
#include "codec/gif/gif_module.h"
#include "codec/gif/gif_records.h"
#include "codec/progressive_reader.h"

// The state of one GIF file; see ICodec_GifModule. gif_scan.cpp lists the frames and gif_frames.cpp
// decodes them.
class KW_GifContext : public codec::ProgressiveReader {
 public:
  KW_GifContext(IKW_GifClient& client, codec::ErrorText& error)
      : ProgressiveReader(error), client_(client) {}

  KW_DecodeStatus ParseHeader(KW_GifHeader& header);
  KW_DecodeStatus ReadFrameCount(int32_t& count);
  KW_DecodeStatus DecodeFrame(int32_t index, CKW_DIBAttribute* attribute);

 private:
  // What the scan expects next.
  enum class Scan {
    kIntroducer,
    kExtensionLabel,
    kGraphicControl,
    kPlainTextHeader,
    kImageDescriptor,
    kSubBlocks,
    kComplete,
  };

  // The place in a frame that is being decoded.
  struct Progress {
    const KW_GifFrame* frame = nullptr;
    int32_t rows_missing = 0;
    int32_t row = 0;
    int32_t pass = 0;
    size_t column = 0;
  };

  // Empty for the block terminator; nothing when the input is short.
  std::optional<std::span<const uint8_t>> ReadSubBlock();

  // Steps of the scan. kDone means that the step is.
  KW_DecodeStatus ReadScreen();
  KW_DecodeStatus ScanOneStep();
  KW_DecodeStatus ReadIntroducer();
  KW_DecodeStatus ReadExtensionLabel();
  KW_DecodeStatus ReadGraphicControl();
  KW_DecodeStatus ReadPlainTextHeader();
  KW_DecodeStatus ReadImageDescriptor();
  KW_DecodeStatus ReadSubBlocks();
  // Goes on with sub-blocks, which are added to `text` or, without one, skipped.
  KW_DecodeStatus ExpectSubBlocks(CKW_BinaryBuffer* text);

  KW_DecodeStatus BeginFrame(const KW_GifFrame& frame);
  KW_DecodeStatus ContinueFrame();
  // kNeedMoreData asks for the next sub-block.
  KW_DecodeStatus DecodeSubBlock(std::span<const uint8_t> data);
  void DeliverRow();
  void FillAttribute(const KW_GifFrame& frame, CKW_DIBAttribute& attribute) const;

  IKW_GifClient& client_;

  bool has_screen_ = false;
  KW_GifHeader header_;
  KW_Buffer<uint8_t> global_palette_;
  uint8_t aspect_ratio_ = 0;

  Scan scan_ = Scan::kIntroducer;
  CKW_BinaryBuffer* sub_block_text_ = nullptr;
  // Belongs to the next frame or plain text.
  KW_GifGraphicControl pending_control_;
  CKW_BinaryBuffer comment_;
  KW_GifRecordList<KW_GifFrame> frames_;
  KW_GifRecordList<KW_GifPlainText> plain_texts_;

  std::unique_ptr<KW_GifLzwDecoder> lzw_;
  KW_Buffer<uint8_t> row_;
  Progress progress_;
};
