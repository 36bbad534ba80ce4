#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "core/memory.h"

struct KW_FreeDeleter {
  void operator()(void* block) const { KW_Free(block); }
};

// Owns a block from KW_Alloc whose size is kept elsewhere, such as KW_UniquePtr<uint8_t[]>.
template <class T>
using KW_UniquePtr = std::unique_ptr<T, KW_FreeDeleter>;

// An owned run of plain values in the memory manager's memory: a std::vector that reports failure
// by its results. It converts to std::span. A request for 0 elements succeeds and holds no block.
template <class T>
class KW_Buffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  KW_Buffer() = default;
  KW_Buffer(KW_Buffer&& other) noexcept
      : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  KW_Buffer& operator=(KW_Buffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // Takes over a block of `count` elements from KW_Alloc.
  static KW_Buffer Adopt(T* block, size_t count) {
    KW_Buffer buffer;
    buffer.data_.reset(block);
    buffer.size_ = block ? count : 0;
    return buffer;
  }

  // Replace the contents with `count` elements; a failure leaves the buffer empty.
  [[nodiscard]] bool AllocateZeroed(size_t count, uint32_t flags = 0) {
    Reset();
    return Resize(count, flags);
  }
  [[nodiscard]] bool AllocateUninitialized(size_t count, uint32_t flags = 0) {
    Reset();
    *this = Adopt(static_cast<T*>(KW_Alloc(count, sizeof(T), flags)), count);
    return size_ == count;
  }

  // Replaces the contents with a copy; a failure changes nothing.
  [[nodiscard]] bool Assign(std::span<const T> values) {
    KW_Buffer copy;
    if (!copy.AllocateUninitialized(values.size())) return false;
    std::copy(values.begin(), values.end(), copy.begin());
    *this = std::move(copy);
    return true;
  }

  // Keeps the contents and zeroes new elements; a failure changes nothing.
  [[nodiscard]] bool Resize(size_t count, uint32_t flags = 0) {
    if (count == 0) {
      Reset();
      return true;
    }
    T* block = static_cast<T*>(KW_Realloc(data(), count, sizeof(T), flags));
    if (!block) return false;
    if (count > size_) std::fill(block + size_, block + count, T{});
    Release();
    *this = Adopt(block, count);
    return true;
  }

  void Reset() { *this = KW_Buffer(); }
  // Hands the block to the caller, who frees it with KW_Free.
  T* Release() {
    size_ = 0;
    return data_.release();
  }

  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data(); }
  const T* begin() const { return data(); }
  T* end() { return data() + size_; }
  const T* end() const { return data() + size_; }
  T& operator[](size_t index) { return data_[index]; }
  const T& operator[](size_t index) const { return data_[index]; }
  std::span<T> span() { return {data(), size_}; }
  std::span<const T> span() const { return {data(), size_}; }

 private:
  KW_UniquePtr<T[]> data_;
  size_t size_ = 0;
};
