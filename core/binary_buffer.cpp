#include "core/binary_buffer.h"

#include <algorithm>

namespace {

constexpr int32_t kMinimumAutomaticStep = 128;

}  // namespace

bool CKW_BinaryBuffer::ReserveCapacity(int32_t capacity, int32_t step) {
  step_ = std::max(step, 0);
  return capacity <= capacity_ || Grow(capacity - size_);
}

bool CKW_BinaryBuffer::GrowAndAppend(const void* data, int32_t size) {
  // Growing moves the contents, so a source among them is found again by its offset.
  const uintptr_t offset = reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(data_);
  const bool is_own_data = offset < static_cast<uintptr_t>(size_);
  return Grow(size) && AppendBlock(is_own_data ? data_ + offset : data, size);
}

uint8_t* CKW_BinaryBuffer::DetachBuffer() {
  Clear();
  capacity_ = 0;
  return std::exchange(data_, nullptr);
}

bool CKW_BinaryBuffer::Grow(int32_t additional) {
  if (const std::optional<int32_t> required = CheckedSum<int32_t>(size_, additional)) {
    const int32_t step = step_ != 0 ? step_ : std::max(capacity_ / 4, kMinimumAutomaticStep);
    const int32_t capacity = RoundUpSize(*required, step);
    if (void* block = KW_ReallocFrom(data_, capacity, allocator_)) {
      data_ = static_cast<uint8_t*>(block);
      capacity_ = capacity;
      return true;
    }
  }
  failed_ = true;
  return false;
}
