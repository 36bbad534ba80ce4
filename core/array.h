#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "core/object.h"

// A growable array of units of one size, moved as bytes; new units are zeroed. It holds at most
// 0x10000000 bytes. A failed operation changes nothing.
class CKW_ArrayBase : public CKW_Object {
 public:
  static constexpr int32_t kKeepGrowBy = -1;

  explicit CKW_ArrayBase(int32_t unit_size, IKW_Allocator* allocator = nullptr);
  CKW_ArrayBase(const CKW_ArrayBase&) = delete;
  CKW_ArrayBase& operator=(const CKW_ArrayBase&) = delete;
  ~CKW_ArrayBase() { KW_FreeFrom(data_, allocator_); }

  int32_t GetSize() const { return size_; }
  int32_t GetCapacity() const { return capacity_; }
  bool IsEmpty() const { return size_ == 0; }
  IKW_Allocator* GetAllocator() const { return allocator_; }
  // Null for an index outside the array.
  void* GetDataPtr(int32_t index) const {
    return index >= 0 && index < size_ ? UnitAt(index) : nullptr;
  }

  // A size of 0 frees the memory. `grow_by` is the number of units to add whenever the array is
  // full, 0 for automatic.
  bool SetSize(int32_t size, int32_t grow_by = kKeepGrowBy);
  // Opens `count` zeroed units at `index`, which may lie past the end; returns the first or null.
  void* InsertSpaceAt(int32_t index, int32_t count);
  bool RemoveAt(int32_t index, int32_t count = 1);
  void RemoveAll() { SetSize(0); }

 private:
  uint8_t* UnitAt(int32_t index) const { return data_ + index * unit_size_; }
  bool Grow(int32_t size, int32_t grow_by);

  IKW_Allocator* allocator_;
  uint8_t* data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  int32_t grow_by_ = 0;
  int32_t unit_size_;
};

// The typed face of CKW_ArrayBase, for plain values.
template <class T>
class CKW_Array : public CKW_ArrayBase {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit CKW_Array(IKW_Allocator* allocator = nullptr) : CKW_ArrayBase(sizeof(T), allocator) {}

  bool Add(T value) {
    if (!SetSize(GetSize() + 1)) return false;
    end()[-1] = value;
    return true;
  }
  bool InsertAt(int32_t index, T value) {
    T* unit = static_cast<T*>(InsertSpaceAt(index, 1));
    if (unit) *unit = value;
    return unit != nullptr;
  }

  // Null for an index outside the array.
  T* GetDataPtr(int32_t index) const { return static_cast<T*>(CKW_ArrayBase::GetDataPtr(index)); }
  // The index must be valid.
  T& operator[](int32_t index) const { return begin()[index]; }
  T* begin() const { return GetDataPtr(0); }
  T* end() const { return begin() + GetSize(); }
  std::span<T> span() const { return {begin(), end()}; }
};

using CKW_PtrArray = CKW_Array<void*>;
