#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "tests/support/allocation_probe.h"

namespace test {

// An allocator apart from the memory manager. When it goes, it checks that it was used, that all
// its blocks came back, and that nothing was allocated past it meanwhile.
class PrivateHeap : public IKW_Allocator {
 public:
  PrivateHeap() : IKW_Allocator{.Alloc = OnAlloc, .Realloc = OnRealloc, .Free = OnFree} {}
  ~PrivateHeap() {
    EXPECT_TRUE(was_used_);
    EXPECT_EQ(blocks_.size(), 0u) << "leaked";
    EXPECT_EQ(manager_.Requests(), 0u) << "the allocator was bypassed";
  }

  size_t LiveBlocks() const { return blocks_.size(); }

 private:
  static PrivateHeap& Self(IKW_Allocator* allocator) {
    return *static_cast<PrivateHeap*>(allocator);
  }

  // Blocks start out dirty, so that missing zeroing shows.
  static void* OnAlloc(IKW_Allocator* allocator, size_t size) {
    Self(allocator).was_used_ = true;
    return *Self(allocator).blocks_.insert(std::memset(std::malloc(size), 0xCD, size)).first;
  }
  static void* OnRealloc(IKW_Allocator* allocator, void* block, size_t size) {
    EXPECT_EQ(Self(allocator).blocks_.erase(block), 1u) << "a foreign block";
    return *Self(allocator).blocks_.insert(std::realloc(block, size)).first;
  }
  static void OnFree(IKW_Allocator* allocator, void* block) {
    ASSERT_EQ(Self(allocator).blocks_.erase(block), 1u) << "a foreign block";
    std::free(block);
  }

  AllocationProbe manager_;
  std::set<void*> blocks_;
  bool was_used_ = false;
};

}  // namespace test
