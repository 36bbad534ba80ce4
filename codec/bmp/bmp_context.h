#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "codec/bmp/bmp_module.h"
#include "codec/progressive_reader.h"
#include "core/owned_memory.h"

// The state of one BMP file; see ICodec_BmpModule. bmp_header.cpp reads up to the pixels and
// bmp_rows.cpp reads those.
class KW_BmpContext : public codec::ProgressiveReader {
 public:
  enum class Compression : uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

  // The information header, whichever its version.
  struct Info {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t depth = 0;
    Compression compression = Compression::kNone;
    int32_t x_resolution = 0;
    int32_t y_resolution = 0;
    int32_t colors_used = 0;
  };
  // In the order of the output: blue, green, red.
  using Masks = std::array<uint32_t, 3>;

  KW_BmpContext(IKW_BmpClient& client, codec::ErrorText& error)
      : ProgressiveReader(error), client_(client) {}

  KW_DecodeStatus ParseHeader(KW_BmpHeader& header, CKW_DIBAttribute* attribute);
  KW_DecodeStatus DecodeImage();

 private:
  enum class State { kHeaders, kColors, kBeforePixels, kPixels, kEnded };

  static constexpr char kCorrupt[] = "The Bmp File Is Corrupt";
  static constexpr char kWrongState[] = "Any Uncontrol Error";

  KW_DecodeStatus ReadHeaders();
  KW_DecodeStatus SetUpRows();
  KW_DecodeStatus ReadColors();
  KW_DecodeStatus ReadMasks();
  KW_DecodeStatus ReadPalette();

  KW_DecodeStatus ReadPixels();
  KW_DecodeStatus ReadPlainRows();
  KW_DecodeStatus ReadRunLengthRows();
  // Single run-length commands; kDone means that the command is.
  KW_DecodeStatus ReadCommand(uint8_t count, uint8_t value, ByteReader& reader);
  KW_DecodeStatus MoveBy(uint8_t right, uint8_t down);
  // `stride` is 0 to repeat the first byte of `data`, and 1 to go through it.
  KW_DecodeStatus PutRun(size_t count, const uint8_t* data, size_t stride);
  void DeliverRow();
  void DeliverAndClearRow();

  IKW_BmpClient& client_;
  State state_ = State::kHeaders;
  uint32_t pixels_offset_ = 0;
  Info info_;
  KW_BmpHeader header_;
  Masks masks_{};
  KW_Buffer<uint32_t> palette_;

  size_t source_row_bytes_ = 0;
  KW_Buffer<uint8_t> row_;
  int32_t rows_delivered_ = 0;
  size_t column_ = 0;
};
