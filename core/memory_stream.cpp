/*
 * Implements a readable and writable stream in memory, kept either in one contiguous block or in
 * chunks of grow_step_ bytes. ReadAt and WriteAt check the range, then let ForEachPiece translate
 * it into contiguous pieces, so the copying code is the same for both layouts. size_ counts the
 * bytes written and capacity_ the room available; a write past the capacity first grows the block
 * or adds chunks. The stream object, its block and its chunks share one allocator, and the last
 * Release destroys them.
 */
#include "core/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "core/checked_math.h"

namespace {

constexpr int32_t kMinimumBlockSize = 4096;

}  // namespace

KW_StreamPtr<IKW_MemoryStream> NewMemoryStream(bool single_block, IKW_Allocator* allocator) {
  return KW_StreamPtr<IKW_MemoryStream>(
      KW_NewFrom<CKW_MemoryStream>(allocator, single_block, allocator));
}

KW_StreamPtr<IKW_MemoryStream> NewMemoryStream(uint8_t* buffer, int32_t size, bool take_over,
                                               IKW_Allocator* allocator) {
  return KW_StreamPtr<IKW_MemoryStream>(
      KW_NewFrom<CKW_MemoryStream>(allocator, buffer, size, take_over, allocator));
}

CKW_MemoryStream::CKW_MemoryStream(bool single_block, IKW_Allocator* allocator)
    : single_block_(single_block), chunks_(allocator) {}

CKW_MemoryStream::CKW_MemoryStream(uint8_t* buffer, int32_t size, bool take_over,
                                   IKW_Allocator* allocator)
    : CKW_MemoryStream(true, allocator) {
  // The delegated constructor has already chosen the single-block layout, without which AttachData
  // would do nothing.
  AttachData(buffer, size, take_over);
}

CKW_MemoryStream::~CKW_MemoryStream() {
  // A buffer that was taken over is freed here too, so it must come from the stream's allocator. A
  // borrowed one is left to its owner.
  if (owns_block_) KW_FreeFrom(block_, GetAllocator());
  for (uint8_t* chunk : chunks_) KW_FreeFrom(chunk, GetAllocator());
}

IKW_FileStream* CKW_MemoryStream::AddRef() {
  ++references_;
  return this;
}

void CKW_MemoryStream::Release() {
  if (--references_ == 0) KW_DeleteFrom(GetAllocator(), this);
}

// The range must lie within the capacity, as nothing is checked here. With chunks of 4096, offset
// 4000 and size 200 give 96 bytes at the end of chunk 0 and 104 at the start of chunk 1.
template <class Visitor>
void CKW_MemoryStream::ForEachPiece(int32_t offset, int32_t size, Visitor visit) {
  if (single_block_) return visit(std::span(block_ + offset, size));
  while (size > 0) {
    const int32_t start = offset % grow_step_;
    const int32_t length = std::min(size, grow_step_ - start);
    visit(std::span(chunks_[offset / grow_step_] + start, length));
    offset += length;
    size -= length;
  }
}

int32_t CKW_MemoryStream::ReadNext(void* buffer, int32_t size) {
  // Near the end the request is shortened: at position 90 of 100, asking for 20 reads 10.
  size = std::min(size, size_ - position_);
  return ReadAt(buffer, position_, size) ? size : 0;
}

bool CKW_MemoryStream::ReadAt(void* buffer, int32_t offset, int32_t size) {
  if (!buffer || size == 0 || !RangeFits(offset, size, size_)) return false;
  auto* output = static_cast<uint8_t*>(buffer);
  ForEachPiece(offset, size, [&](std::span<uint8_t> piece) {
    output = std::copy(piece.begin(), piece.end(), output);
  });
  // Reading at an offset also moves the position, so a later ReadNext continues from here.
  position_ = offset + size;
  return true;
}

bool CKW_MemoryStream::WriteAt(const void* data, int32_t offset, int32_t size) {
  const std::optional<int32_t> end = CheckedSum<int32_t>(offset, size);
  if (!data || size == 0 || !end) return false;
  auto* input = static_cast<const uint8_t*>(data);

  // Data from the stream's own block is found again by its offset once growing has moved the block.
  // Chunks never move.
  const uintptr_t own_offset =
      reinterpret_cast<uintptr_t>(input) - reinterpret_cast<uintptr_t>(block_);
  // An address below the block wraps to a huge unsigned offset, so one comparison covers both
  // ends.
  const bool is_own_data = single_block_ && block_ && own_offset < static_cast<uintptr_t>(size_);
  if (*end > capacity_ && !(single_block_ ? ExpandBlock(*end) : ExpandChunks(*end))) return false;
  if (is_own_data) input = block_ + own_offset;

  // Writing 10 bytes at offset 50 of a 20-byte stream zeroes bytes 20 to 49, which would otherwise
  // be uninitialised, and the size becomes 60.
  if (offset > size_) {
    ForEachPiece(size_, offset - size_, [](std::span<uint8_t> gap) { std::ranges::fill(gap, 0); });
  }
  // The source and the destination may overlap. Data from the stream's own chunks lies in one of
  // them, which is written last, once the other pieces have taken their bytes from it.
  const auto source = reinterpret_cast<uintptr_t>(input);
  int32_t piece_offset = offset;
  std::span<uint8_t> last_piece;
  const uint8_t* last_input = nullptr;
  ForEachPiece(offset, size, [&](std::span<uint8_t> piece) {
    // Steps back to the first byte of the chunk: with chunks of 4096, offset 5000 lies 904 bytes
    // into its chunk.
    const auto chunk = reinterpret_cast<uintptr_t>(piece.data() - piece_offset % grow_step_);
    if (!single_block_ && source - chunk < static_cast<uintptr_t>(grow_step_)) {
      last_piece = piece;
      last_input = input;
    } else {
      std::memmove(piece.data(), input, piece.size());
    }
    input += piece.size();
    piece_offset += static_cast<int32_t>(piece.size());
  });
  if (last_input) std::memmove(last_piece.data(), last_input, last_piece.size());
  position_ = *end;
  size_ = std::max(size_, *end);
  return true;
}

void CKW_MemoryStream::Reserve(int32_t initial_size, int32_t grow_step) {
  // grow_step_ is the divisor that finds a chunk, so changing it once chunks exist would send
  // offsets to the wrong bytes.
  if (!chunks_.IsEmpty()) return;
  if (single_block_ && !block_) ResizeBlock(std::max(initial_size, kMinimumBlockSize));
  grow_step_ = std::max(grow_step, kMinimumBlockSize);
}

void CKW_MemoryStream::AttachData(uint8_t* buffer, int32_t size, bool take_over) {
  if (!single_block_) return;
  block_ = buffer;
  owns_block_ = take_over;
  capacity_ = size_ = buffer ? std::max(size, 0) : 0;
  position_ = 0;
}

void CKW_MemoryStream::DetachData() {
  // This must precede the change of layout, since AttachData ignores a chunked stream. The old
  // block is forgotten, not freed, so it now belongs to whoever holds its address.
  AttachData(nullptr, 0, true);
  single_block_ = false;
}

bool CKW_MemoryStream::ExpandBlock(int32_t required) {
  return ResizeBlock(RoundUpSize(required, grow_step_));
}

bool CKW_MemoryStream::ResizeBlock(int32_t capacity) {
  // A borrowed buffer must not be reallocated, so null is passed to get a new block and the
  // contents are copied. Later writes no longer reach the borrowed buffer.
  auto* block = static_cast<uint8_t*>(
      KW_ReallocFrom(owns_block_ ? block_ : nullptr, capacity, GetAllocator()));
  if (!block) return false;
  if (!owns_block_) std::copy_n(block_, size_, block);
  block_ = block;
  owns_block_ = true;
  capacity_ = capacity;
  return true;
}

bool CKW_MemoryStream::ExpandChunks(int32_t required) {
  while (capacity_ < required) {
    auto* chunk = static_cast<uint8_t*>(KW_AllocFrom(grow_step_, GetAllocator()));
    // A chunk that cannot be recorded is freed at once. Chunks added earlier in the loop stay and
    // remain counted in capacity_.
    if (!chunk || !chunks_.Add(chunk)) {
      KW_FreeFrom(chunk, GetAllocator());
      return false;
    }
    capacity_ = CheckedSum<int32_t>(capacity_, grow_step_).value_or(kMaxSize);
  }
  return true;
}
