#pragma once

#include <cstdint>

#include "core/object.h"

// An array whose units never move: they lie in chunks under a tree of index nodes.
class CKW_ChunkedArray : public CKW_Object {
 public:
  // Each index node holds `fan_out` pointers, at least two.
  CKW_ChunkedArray(int32_t unit_size, int16_t units_per_chunk, uint8_t fan_out,
                   IKW_Allocator* allocator = nullptr);
  CKW_ChunkedArray(const CKW_ChunkedArray&) = delete;
  CKW_ChunkedArray& operator=(const CKW_ChunkedArray&) = delete;
  ~CKW_ChunkedArray() { RemoveAll(); }

  int32_t GetSize() const { return count_; }
  IKW_Allocator* GetAllocator() const { return allocator_; }
  // Null for an index outside the array.
  void* GetAt(int32_t index) const;
  // The index node that holds the chunk's pointer at chunk % fan-out; null when there is none.
  void** GetChunk(int32_t chunk) const;

  // Appends a zeroed unit; null when memory runs out.
  void* Add();
  void RemoveAll();

 private:
  // How many chunks fit under a node of this level.
  int64_t ChunksUnder(int level) const;
  // A zeroed index node, or at level 0 a chunk.
  void* NewNode(int level) const;
  bool AddChunk(int32_t chunk);

  IKW_Allocator* allocator_;
  int32_t unit_size_;
  int16_t units_per_chunk_;
  uint8_t fan_out_;
  // 0 when the root is the only chunk.
  uint8_t depth_ = 0;
  int32_t count_ = 0;
  void* root_ = nullptr;
};

// Frees a node and all below it; level 0 is a chunk.
void KW_FreeChunkIndex(IKW_Allocator* allocator, int level, int fan_out, void* node);
