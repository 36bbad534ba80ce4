#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <span>

#include "codec/flate/flate_module.h"

// An inflate stream whose memory comes from the core memory manager.
class KW_FlateStream {
 public:
  KW_FlateStream() = default;
  KW_FlateStream(const KW_FlateStream&) = delete;
  KW_FlateStream& operator=(const KW_FlateStream&) = delete;
  ~KW_FlateStream() { inflateEnd(&stream_); }

  // Starts, or starts again, on the whole of `source`.
  [[nodiscard]] bool Start(std::span<const uint8_t> source);
  // Inflates into `dest` and returns the number of bytes written, which falls short only where the
  // data ends or breaks. Nothing when memory runs out.
  std::optional<size_t> Read(std::span<uint8_t> dest);
  // The same, with zeros for the bytes that the data does not cover.
  [[nodiscard]] bool ReadPadded(std::span<uint8_t> dest);

  int32_t source_bytes_used() const { return static_cast<int32_t>(stream_.total_in); }

 private:
  z_stream stream_{};
};

// Both give nothing when memory runs out.
std::optional<KW_DecodedStream> KW_InflateWhole(std::span<const uint8_t> source,
                                                uint32_t estimated_size);
std::optional<KW_Buffer<uint8_t>> KW_DeflateWhole(std::span<const uint8_t> source);
