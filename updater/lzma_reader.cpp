#include "updater/lzma_reader.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/byte_order.h"

namespace updater {
namespace {

// The properties, then the unpacked size, of which only the low half counts.
constexpr size_t kHeaderSize = LZMA_PROPS_SIZE + 8;
constexpr uint32_t kUnknownSize = 0xFFFFFFFF;
constexpr int32_t kBufferSize = 256 << 10;
constexpr size_t kSmallestWindow = 64 << 10;
// Pieces of this size are still in the processor's cache when the caller writes them.
constexpr size_t kLargestPiece = 256 << 10;

ISzAlloc allocator = {
    [](void*, size_t size) { return std::malloc(size); },
    [](void*, void* block) { std::free(block); },
};

}  // namespace

LzmaReader::LzmaReader(IKW_FileRead& file, int32_t offset, int32_t length)
    : file_(file), next_offset_(offset), end_offset_(offset + length) {
  if (!Refill() || input_.size() < kHeaderSize ||
      LzmaDec_AllocateProbs(&decoder_, input_.data(), LZMA_PROPS_SIZE, &allocator) != SZ_OK) {
    return;
  }
  remaining_ = LoadLittleEndian<uint32_t>(&input_[LZMA_PROPS_SIZE]);
  ends_with_marker_ = remaining_ == kUnknownSize;
  full_window_size_ = std::min(decoder_.prop.dicSize, remaining_);
  input_ = input_.subspan(kHeaderSize);
  LzmaDec_Init(&decoder_);
}

LzmaReader::~LzmaReader() { LzmaDec_FreeProbs(&decoder_, &allocator); }

std::optional<std::span<const uint8_t>> LzmaReader::Read(size_t limit) {
  if (remaining_ == 0) return std::span<const uint8_t>();
  if (!MakeRoom()) return std::nullopt;

  const size_t start = decoder_.dicPos;
  limit = std::min<size_t>({limit, kLargestPiece, remaining_, decoder_.dicBufSize - start});
  ELzmaStatus status;
  do {
    SizeT consumed = input_.size();
    if (LzmaDec_DecodeToDic(&decoder_, start + limit, input_.data(), &consumed, LZMA_FINISH_ANY,
                            &status) != SZ_OK) {
      return std::nullopt;
    }
    input_ = input_.subspan(consumed);
  } while (status == LZMA_STATUS_NEEDS_MORE_INPUT && Refill());

  const size_t size = decoder_.dicPos - start;
  const bool at_marker = status == LZMA_STATUS_FINISHED_WITH_MARK && ends_with_marker_;
  if (size == 0 && !at_marker) return std::nullopt;
  remaining_ -= size;
  return std::span(decoder_.dic + start, size);
}

bool LzmaReader::Refill() {
  const int32_t size = std::min(kBufferSize, end_offset_ - next_offset_);
  buffer_.resize(size);
  if (size == 0 || !file_.ReadAt(buffer_.data(), next_offset_, size)) return false;
  next_offset_ += size;
  input_ = buffer_;
  return true;
}

// The window grows until it has its full size and only then starts to wrap, so every distance that
// the decoder accepts lies inside it.
bool LzmaReader::MakeRoom() {
  const size_t used = decoder_.dicPos;
  if (used < decoder_.dicBufSize) return true;
  if (used == full_window_size_) {
    decoder_.dicPos = 0;
    return true;
  }

  // Halving from the full size keeps the old window and its copy within that size together.
  size_t size = full_window_size_;
  while (size / 2 > std::max(used, kSmallestWindow)) size /= 2;
  std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[size]);
  if (!grown) return false;
  std::copy_n(window_.get(), used, grown.get());
  window_ = std::move(grown);
  decoder_.dic = window_.get();
  decoder_.dicBufSize = size;
  return true;
}

}  // namespace updater
