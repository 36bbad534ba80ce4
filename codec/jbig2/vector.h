#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "codec/jbig2/jbig2_allocator.h"

namespace codec::jbig2 {

// A std::vector in the decoder's memory that reports failure by its results and is then unchanged.
// An empty one holds no block. It converts to std::span.
template <class T>
class Vector {
 public:
  explicit Vector(CJBig2_Module& module) : module_(&module) {}
  Vector(Vector&& other) noexcept : module_(other.module_) { Swap(other); }
  Vector& operator=(Vector other) noexcept {
    Swap(other);
    return *this;
  }
  ~Vector() {
    std::destroy(begin(), end());
    if (items_) module_->Free(items_);
  }

  // Items stay where they are while the size remains within `capacity`.
  [[nodiscard]] bool Reserve(uint32_t capacity) {
    if (capacity <= capacity_) return true;
    Vector larger(*module_);
    larger.items_ = static_cast<T*>(module_->AllocArray(capacity, sizeof(T)));
    if (!larger.items_) return false;
    std::uninitialized_move(begin(), end(), larger.items_);
    larger.size_ = size_;
    larger.capacity_ = capacity;
    Swap(larger);
    return true;
  }

  // Appends `count` items whose value is zero.
  [[nodiscard]] bool Extend(uint32_t count) {
    if (count > UINT32_MAX - size_ || !Reserve(size_ + count)) return false;
    std::uninitialized_value_construct_n(end(), count);
    size_ += count;
    return true;
  }

  [[nodiscard]] bool Append(T item) {
    if (size_ == capacity_ && !Reserve(std::max(kFirstCapacity, capacity_ * 2))) return false;
    std::construct_at(items_ + size_++, std::move(item));
    return true;
  }

  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return items_; }
  const T* begin() const { return items_; }
  T* end() { return items_ + size_; }
  const T* end() const { return items_ + size_; }
  T& operator[](uint32_t index) { return std::span<T>(items_, size_)[index]; }
  const T& operator[](uint32_t index) const { return std::span<const T>(items_, size_)[index]; }

 private:
  static constexpr uint32_t kFirstCapacity = 8;

  void Swap(Vector& other) {
    std::swap(module_, other.module_);
    std::swap(items_, other.items_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  CJBig2_Module* module_;
  T* items_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace codec::jbig2
