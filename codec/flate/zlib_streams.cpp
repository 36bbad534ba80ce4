/*
 * Wraps zlib in three ways: inflating piece by piece into the caller's memory, inflating a whole
 * stream into a growing buffer, and deflating in one call. Both ways of inflating go through
 * KW_FlateStream::Read and so treat broken data alike: what came before the break is the result,
 * and once a stream has started only a lack of memory is a failure.
 */
#include "codec/flate/zlib_streams.h"

#include <algorithm>

#include "codec/output_buffer.h"
#include "codec/owned.h"
#include "core/checked_math.h"
#include "core/memory.h"

namespace {

// Both callers check the size first, because avail_in is narrower than size_t. zlib only reads
// through next_in, which is what allows the const_cast.
z_stream StreamOver(std::span<const uint8_t> source) {
  z_stream stream{};
  stream.zalloc = [](voidpf, uInt count, uInt unit) { return KW_Alloc(count, unit); };
  stream.zfree = [](voidpf, voidpf block) { KW_Free(block); };
  stream.next_in = const_cast<Bytef*>(source.data());
  stream.avail_in = static_cast<uInt>(source.size());
  return stream;
}

// Gives back the part of a block that is not needed for `size` bytes, when it is most of it.
KW_Buffer<uint8_t> ShrinkToFit(KW_Buffer<uint8_t> data, size_t capacity) {
  const size_t size = data.size();
  // A capacity of 100 is kept for 50 bytes but cut to 50 for 49: the extra byte is the
  // terminator's.
  if (capacity / 2 <= size) return data;
  uint8_t* block = data.Release();
  auto* smaller = static_cast<uint8_t*>(KW_Realloc(block, size + 1, 1, kAllocMayFail));
  return KW_Buffer<uint8_t>::Adopt(smaller ? smaller : block, size);
}

}  // namespace

bool KW_FlateStream::Start(std::span<const uint8_t> source) {
  if (!IsValidSize(source.size())) return false;
  // Frees the state of an earlier run, which the assignment below would leak. On a stream that was
  // never started it does nothing.
  inflateEnd(&stream_);
  stream_ = StreamOver(source);
  return inflateInit(&stream_) == Z_OK;
}

std::optional<size_t> KW_FlateStream::Read(std::span<uint8_t> dest) {
  stream_.next_out = dest.data();
  stream_.avail_out = static_cast<uInt>(dest.size());
  // Other outcomes, such as damaged or finished data, show only as a short count.
  if (inflate(&stream_, Z_SYNC_FLUSH) == Z_MEM_ERROR) return std::nullopt;
  return dest.size() - stream_.avail_out;
}

bool KW_FlateStream::ReadPadded(std::span<uint8_t> dest) {
  const std::optional<size_t> written = Read(dest);
  if (written) std::fill(dest.begin() + *written, dest.end(), uint8_t{0});
  return written.has_value();
}

std::optional<KW_DecodedStream> KW_InflateWhole(std::span<const uint8_t> source,
                                                uint32_t estimated_size) {
  KW_FlateStream stream;
  codec::OutputBuffer output;
  // The extra byte lets a first size that is exactly right end the loop after one pass.
  if (!stream.Start(source) ||
      !output.Reserve(codec::FirstOutputSize(source.size(), estimated_size) + 1)) {
    return std::nullopt;
  }
  // Room that stays unused shows that the data has ended, and takes the terminator.
  do {
    const std::optional<size_t> written =
        output.Reserve(1) ? stream.Read(output.room()) : std::nullopt;
    if (!written) return std::nullopt;
    output.Commit(*written);
  } while (output.room().empty());
  output.room()[0] = 0;
  // Measured before Take gives the block away.
  const size_t capacity = output.size() + output.room().size();
  return KW_DecodedStream{ShrinkToFit(output.Take(), capacity), stream.source_bytes_used()};
}

std::optional<KW_Buffer<uint8_t>> KW_DeflateWhole(std::span<const uint8_t> source) {
  if (!IsValidSize(source.size())) return std::nullopt;
  z_stream stream = StreamOver(source);
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return std::nullopt;
  const codec::Owned<z_stream, deflateEnd> owner(&stream);

  codec::OutputBuffer output;
  // deflateBound covers the worst case, so a single call with Z_FINISH can complete the stream.
  if (!output.Reserve(deflateBound(&stream, stream.avail_in))) return std::nullopt;
  stream.next_out = output.room().data();
  stream.avail_out = static_cast<uInt>(output.room().size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return std::nullopt;
  output.Commit(stream.total_out);
  return output.Take();
}
