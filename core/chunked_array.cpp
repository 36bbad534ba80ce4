#include "core/chunked_array.h"

#include <algorithm>
#include <cstring>

#include "core/checked_math.h"

CKW_ChunkedArray::CKW_ChunkedArray(int32_t unit_size, int16_t units_per_chunk, uint8_t fan_out,
                                   IKW_Allocator* allocator)
    : allocator_(allocator),
      unit_size_(unit_size),
      units_per_chunk_(std::max<int16_t>(units_per_chunk, 1)),
      fan_out_(std::max<uint8_t>(fan_out, 2)) {}

void* CKW_ChunkedArray::GetAt(int32_t index) const {
  if (index < 0 || index >= count_) return nullptr;
  const int32_t chunk = index / units_per_chunk_;
  void* units = depth_ == 0 ? root_ : GetChunk(chunk)[chunk % fan_out_];
  return static_cast<uint8_t*>(units) + index % units_per_chunk_ * unit_size_;
}

void** CKW_ChunkedArray::GetChunk(int32_t chunk) const {
  if (depth_ == 0 || chunk < 0 || chunk >= ChunksUnder(depth_)) return nullptr;
  void** node = static_cast<void**>(root_);
  for (int level = depth_ - 1; level > 0 && node; --level) {
    node = static_cast<void**>(node[chunk / ChunksUnder(level) % fan_out_]);
  }
  return node;
}

void* CKW_ChunkedArray::Add() {
  if (count_ == kMaxSize) return nullptr;
  if (count_ % units_per_chunk_ == 0 && !AddChunk(count_ / units_per_chunk_)) return nullptr;
  ++count_;
  return GetAt(count_ - 1);
}

void CKW_ChunkedArray::RemoveAll() {
  KW_FreeChunkIndex(allocator_, depth_, fan_out_, std::exchange(root_, nullptr));
  depth_ = 0;
  count_ = 0;
}

int64_t CKW_ChunkedArray::ChunksUnder(int level) const {
  int64_t chunks = 1;
  for (; level > 0; --level) chunks *= fan_out_;
  return chunks;
}

void* CKW_ChunkedArray::NewNode(int level) const {
  const size_t size = level > 0 ? fan_out_ * sizeof(void*)
                                : CheckedProduct(unit_size_, units_per_chunk_).value_or(0);
  void* node = size == 0 ? nullptr : KW_AllocFrom(size, allocator_);
  return node ? std::memset(node, 0, size) : nullptr;
}

// Index nodes made before a failure stay in the tree for the next attempt.
bool CKW_ChunkedArray::AddChunk(int32_t chunk) {
  if (chunk == ChunksUnder(depth_)) {
    void** new_root = static_cast<void**>(NewNode(depth_ + 1));
    if (!new_root) return false;
    new_root[0] = std::exchange(root_, new_root);
    ++depth_;
  }
  void** slot = &root_;
  for (int level = depth_;; --level) {
    if (!*slot) *slot = NewNode(level);
    if (!*slot || level == 0) return *slot != nullptr;
    slot = static_cast<void**>(*slot) + chunk / ChunksUnder(level - 1) % fan_out_;
  }
}

void KW_FreeChunkIndex(IKW_Allocator* allocator, int level, int fan_out, void* node) {
  if (!node) return;
  for (int i = 0; level > 0 && i < fan_out; ++i) {
    KW_FreeChunkIndex(allocator, level - 1, fan_out, static_cast<void**>(node)[i]);
  }
  KW_FreeFrom(node, allocator);
}
