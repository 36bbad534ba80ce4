/*
 * Serves a whole buffer as a single block: a successful FetchNextBlock moves the position from 0
 * to the size, after which IsAtEnd holds and fetches fail until one restarts. The bytes are not
 * copied. With a size of zero the end is reached at once and no fetch succeeds.
 */
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/stream.h"

// Presents a buffer that the caller keeps alive as one block. Made with KW_NewFrom(allocator, ...).
class CXML_DataBufAcc final : public IKW_BufferRead, public CKW_Object {
 public:
  CXML_DataBufAcc(const uint8_t* data, int32_t size, IKW_Allocator* allocator)
      : allocator_(allocator), data_(data), size_(size) {}

  void Release() override { KW_DeleteFrom(allocator_, this); }
  bool IsAtEnd() override { return position_ >= size_; }
  int32_t GetReadPosition() override { return position_; }
  int32_t ReadNext(void*, int32_t) override { return 0; }

  bool FetchNextBlock(bool restart) override {
    if (restart) position_ = 0;
    if (IsAtEnd()) return false;
    position_ = size_;
    return true;
  }
  const uint8_t* GetBlockData() override { return data_; }
  int32_t GetBlockLength() override { return size_; }
  int32_t GetBlockStart() override { return 0; }

 private:
  IKW_Allocator* allocator_;
  const uint8_t* data_;
  int32_t size_;
  int32_t position_ = 0;
};
