/*
 * Keeps its units in one block, with size_ of them in use and capacity_ allocated. SetSize checks
 * the limit and lets Grow enlarge the block before the size changes; InsertSpaceAt relies on it,
 * while RemoveAt only closes the gap and keeps the memory.
 */
#include "core/array.h"

#include <algorithm>
#include <cstring>

#include "core/checked_math.h"

namespace {

constexpr int32_t kMaxBytes = 0x10000000;
constexpr int32_t kFallbackUnitSize = 4;
constexpr int32_t kMinimumGrowth = 4;
constexpr int32_t kMaximumGrowth = 1024;

}  // namespace

CKW_ArrayBase::CKW_ArrayBase(int32_t unit_size, IKW_Allocator* allocator)
    : allocator_(allocator),
      unit_size_(unit_size < 0 || unit_size > kMaxBytes ? kFallbackUnitSize : unit_size) {}

bool CKW_ArrayBase::SetSize(int32_t size, int32_t grow_by) {
  if (size < 0 || int64_t{size} * unit_size_ > kMaxBytes) return false;
  if (grow_by < 0) grow_by = grow_by_;
  if (size == 0) {
    KW_FreeFrom(std::exchange(data_, nullptr), allocator_);
    capacity_ = 0;
  } else if (size > capacity_ && !Grow(size, grow_by)) {
    return false;
  }
  // Slots past the size may hold bytes of units removed earlier, not just fresh memory.
  if (size > size_) std::memset(UnitAt(size_), 0, (size - size_) * unit_size_);
  size_ = size;
  grow_by_ = grow_by;
  return true;
}

void* CKW_ArrayBase::InsertSpaceAt(int32_t index, int32_t count) {
  if (index < 0 || count <= 0) return nullptr;
  const int32_t old_size = size_;
  // Inserting 2 units at 10 into an array of 4 gives a size of 12, with units 4 to 9 zeroed by
  // SetSize.
  const std::optional<int32_t> size = CheckedSum<int32_t>(std::max(index, old_size), count);
  if (!size || !SetSize(*size)) return nullptr;
  if (index < old_size) {
    std::memmove(UnitAt(index + count), UnitAt(index), (old_size - index) * unit_size_);
    std::memset(UnitAt(index), 0, count * unit_size_);
  }
  return UnitAt(index);
}

bool CKW_ArrayBase::RemoveAt(int32_t index, int32_t count) {
  if (count <= 0 || !RangeFits(index, count, size_)) return false;
  size_ -= count;
  std::memmove(UnitAt(index), UnitAt(index + count), (size_ - index) * unit_size_);
  return true;
}

bool CKW_ArrayBase::Grow(int32_t size, int32_t grow_by) {
  if (unit_size_ == 0) return false;
  int32_t capacity = size;
  // The first block fits exactly; later ones add spare units, automatically an eighth of the size:
  // 12 for 100 units, but at least 4 and at most 1024.
  if (data_) {
    if (grow_by == 0) grow_by = std::clamp(size_ / 8, kMinimumGrowth, kMaximumGrowth);
    capacity = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{capacity_} + grow_by, size, kMaxBytes / unit_size_));
  }
  void* block = KW_ReallocFrom(data_, capacity * unit_size_, allocator_);
  if (!block) return false;
  data_ = static_cast<uint8_t*>(block);
  capacity_ = capacity;
  return true;
}
