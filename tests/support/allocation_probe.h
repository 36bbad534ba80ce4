// Watches the core memory manager, and makes it run out of memory on purpose.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "core/memory.h"

namespace test {

// Stands between the memory manager and the heap for as long as it lives. Blocks from before that
// are none of its business.
class AllocationProbe : private KW_SystemAllocator {
 public:
  enum class Failure { kOnce, kFromThenOn };

  AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;
  ~AllocationProbe();

  // Refuses a coming allocation or reallocation; 0 is the next one.
  void FailAt(size_t index, Failure failure = Failure::kOnce);
  // Refuses whatever would take the live bytes above the limit.
  void LimitLiveBytes(size_t limit) { byte_limit_ = limit; }

  bool HasFailed() const { return has_failed_; }
  size_t Requests() const { return requests_; }
  size_t LiveBlocks() const { return live_.size(); }
  size_t LiveBytes() const { return live_bytes_; }
  size_t PeakBytes() const { return peak_bytes_; }

 private:
  static void* OnAlloc(KW_SystemAllocator* table, size_t size, uint32_t flags);
  static void* OnRealloc(KW_SystemAllocator* table, void* block, size_t size, uint32_t flags);
  static void OnFree(KW_SystemAllocator* table, void* block, uint32_t flags);

  bool Grants(size_t size, size_t replaced_size);
  void Forget(void* block);

  KW_SystemAllocator* heap_;
  std::mutex mutex_;
  std::unordered_map<void*, size_t> live_;
  size_t live_bytes_ = 0;
  size_t peak_bytes_ = 0;
  size_t byte_limit_ = SIZE_MAX;
  size_t requests_ = 0;
  size_t first_refused_ = SIZE_MAX;
  size_t last_refused_ = SIZE_MAX;
  bool has_failed_ = false;
};

// Runs `scenario` with its first allocation refused, then its second, and so on until a run gets
// through untouched; then again with every later allocation refused as well. The current test fails
// if a run leaks or nothing is allocated at all. The scenario asks the probe whether it may expect
// a complete result.
void ForEachAllocationFailure(const std::function<void(const AllocationProbe&)>& scenario);

}  // namespace test
