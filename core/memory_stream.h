#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/stream.h"

// The factories return null when memory runs out.

// An empty stream.
KW_StreamPtr<IKW_MemoryStream> NewMemoryStream(bool single_block,
                                               IKW_Allocator* allocator = nullptr);

// A single-block stream over `buffer`. With `take_over` the stream frees it through the allocator
// (unless null is returned); without, the stream moves to a block of its own when it must grow.
KW_StreamPtr<IKW_MemoryStream> NewMemoryStream(uint8_t* buffer, int32_t size, bool take_over,
                                               IKW_Allocator* allocator = nullptr);

// A write that runs out of memory fails as a whole. What is written may come from the stream's
// own memory (`GetData`).
class CKW_MemoryStream final : public IKW_MemoryStream, public CKW_Object {
 public:
  CKW_MemoryStream(bool single_block, IKW_Allocator* allocator);
  CKW_MemoryStream(uint8_t* buffer, int32_t size, bool take_over, IKW_Allocator* allocator);
  ~CKW_MemoryStream();

  IKW_FileStream* AddRef() override;
  void Release() override;
  bool IsAtEnd() override { return position_ >= size_; }
  int32_t GetReadPosition() override { return position_; }
  int32_t GetLength() override { return size_; }
  int32_t ReadNext(void* buffer, int32_t size) override;
  bool ReadAt(void* buffer, int32_t offset, int32_t size) override;
  bool WriteAt(const void* data, int32_t offset, int32_t size) override;
  bool Flush() override { return true; }

  bool IsSingleBlock() override { return single_block_; }
  void Reserve(int32_t initial_size, int32_t grow_step) override;
  uint8_t* GetData() override { return chunks_.IsEmpty() ? block_ : chunks_[0]; }
  void AttachData(uint8_t* buffer, int32_t size, bool take_over) override;
  void DetachData() override;

 private:
  static constexpr int32_t kDefaultGrowStep = 0x10000;

  IKW_Allocator* GetAllocator() const { return chunks_.GetAllocator(); }
  bool ExpandBlock(int32_t required);
  bool ResizeBlock(int32_t capacity);
  bool ExpandChunks(int32_t required);
  // Calls visit(std::span<uint8_t>) for each contiguous piece of a range within the capacity.
  template <class Visitor>
  void ForEachPiece(int32_t offset, int32_t size, Visitor visit);

  int32_t references_ = 1;
  int32_t capacity_ = 0;
  int32_t size_ = 0;
  int32_t position_ = 0;
  int32_t grow_step_ = kDefaultGrowStep;
  bool single_block_;
  bool owns_block_ = true;
  uint8_t* block_ = nullptr;
  CKW_Array<uint8_t*> chunks_;
};
