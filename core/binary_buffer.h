#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "core/object.h"
#include "core/string_view.h"

// Growable bytes. When memory runs out or a size is negative, an append adds nothing and fails.
class CKW_BinaryBuffer : public CKW_Object {
 public:
  explicit CKW_BinaryBuffer(IKW_Allocator* allocator = nullptr) : allocator_(allocator) {}
  CKW_BinaryBuffer(const CKW_BinaryBuffer&) = delete;
  CKW_BinaryBuffer& operator=(const CKW_BinaryBuffer&) = delete;
  ~CKW_BinaryBuffer() { KW_FreeFrom(data_, allocator_); }

  uint8_t* GetBuffer() const { return data_; }
  int32_t GetSize() const { return size_; }
  int32_t GetCapacity() const { return capacity_; }
  IKW_Allocator* GetAllocator() const { return allocator_; }
  std::span<uint8_t> Bytes() const { return {data_, static_cast<size_t>(size_)}; }
  CKW_ByteStringView GetByteString() const { return {data_, size_}; }
  // Whether any request for room has failed since the last Clear, so that a run of appends needs
  // one test at its end.
  bool HasFailed() const { return failed_; }

  // Makes room for `additional` bytes beyond the size.
  bool ExpandBuffer(int32_t additional) { return HasRoomFor(additional) || Grow(additional); }
  // Sets the growth step (0 is automatic) and makes room for `capacity` bytes in all.
  bool ReserveCapacity(int32_t capacity, int32_t step = 0);

  // Null data adds `size` bytes without setting them. The data may lie in the buffer itself.
  bool AppendBlock(const void* data, int32_t size) {
    if (!HasRoomFor(size)) return GrowAndAppend(data, size);
    if (data && size > 0) std::memcpy(data_ + size_, data, size);
    size_ += size;
    return true;
  }
  bool Append(std::span<const uint8_t> bytes) {
    return AppendBlock(bytes.data(), CheckedCast<int32_t>(bytes.size()).value_or(-1));
  }
  bool AppendByte(uint8_t value) {
    if (!ExpandBuffer(1)) return false;
    data_[size_++] = value;
    return true;
  }

  // Both keep the memory.
  void Truncate(int32_t size) {
    if (size >= 0 && size < size_) size_ = size;
  }
  void Clear() {
    size_ = 0;
    failed_ = false;
  }
  // Empties the buffer and hands its block to the caller, who frees it through the same allocator.
  uint8_t* DetachBuffer();

 private:
  bool HasRoomFor(int32_t size) const { return size >= 0 && size <= capacity_ - size_; }
  bool Grow(int32_t additional);
  bool GrowAndAppend(const void* data, int32_t size);

  IKW_Allocator* allocator_;
  int32_t step_ = 0;
  uint8_t* data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  bool failed_ = false;
};
