#include "tests/support/allocation_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {

AllocationProbe::AllocationProbe()
    : KW_SystemAllocator{
          .Alloc = OnAlloc,
          .AllocDebug = [](KW_SystemAllocator* table, size_t size, uint32_t flags, const char*,
                           int) { return OnAlloc(table, size, flags); },
          .Realloc = OnRealloc,
          .ReallocDebug = [](KW_SystemAllocator* table, void* block, size_t size, uint32_t flags,
                             const char*, int) { return OnRealloc(table, block, size, flags); },
          .Free = OnFree},
      heap_(KW_GetMemoryManager()->system) {
  KW_GetMemoryManager()->system = this;
}

AllocationProbe::~AllocationProbe() { KW_GetMemoryManager()->system = heap_; }

void AllocationProbe::FailAt(size_t index, Failure failure) {
  first_refused_ = requests_ + index;
  last_refused_ = failure == Failure::kOnce ? first_refused_ : SIZE_MAX;
}

void* AllocationProbe::OnAlloc(KW_SystemAllocator* table, size_t size, uint32_t flags) {
  return OnRealloc(table, nullptr, size, flags);
}

void* AllocationProbe::OnRealloc(KW_SystemAllocator* table, void* block, size_t size,
                                 uint32_t flags) {
  auto& probe = *static_cast<AllocationProbe*>(table);
  const std::lock_guard lock(probe.mutex_);
  const auto old = probe.live_.find(block);
  if (!probe.Grants(size, old == probe.live_.end() ? 0 : old->second)) return nullptr;

  KW_SystemAllocator* heap = probe.heap_;
  void* result = block ? heap->Realloc(heap, block, size, flags) : heap->Alloc(heap, size, flags);
  if (!result) return nullptr;
  probe.Forget(block);
  probe.live_[result] = size;
  probe.live_bytes_ += size;
  probe.peak_bytes_ = std::max(probe.peak_bytes_, probe.live_bytes_);
  return result;
}

void AllocationProbe::OnFree(KW_SystemAllocator* table, void* block, uint32_t flags) {
  auto& probe = *static_cast<AllocationProbe*>(table);
  const std::lock_guard lock(probe.mutex_);
  probe.Forget(block);
  probe.heap_->Free(probe.heap_, block, flags);
}

bool AllocationProbe::Grants(size_t size, size_t replaced_size) {
  const size_t index = requests_++;
  const bool refused = (index >= first_refused_ && index <= last_refused_) || size > byte_limit_ ||
                       live_bytes_ - replaced_size > byte_limit_ - size;
  has_failed_ |= refused;
  return !refused;
}

void AllocationProbe::Forget(void* block) {
  if (const auto entry = live_.extract(block)) live_bytes_ -= entry.mapped();
}

void ForEachAllocationFailure(const std::function<void(const AllocationProbe&)>& scenario) {
  using Failure = AllocationProbe::Failure;
  for (const Failure failure : {Failure::kOnce, Failure::kFromThenOn}) {
    for (size_t index = 0;; ++index) {
      SCOPED_TRACE(testing::Message() << "allocation " << index << " is refused"
                                      << (failure == Failure::kOnce ? "" : ", and all after it"));
      AllocationProbe probe;
      probe.FailAt(index, failure);
      scenario(probe);
      EXPECT_EQ(probe.LiveBlocks(), 0u) << "leaked";
      EXPECT_GT(probe.Requests(), 0u) << "the scenario does not allocate";
      if (testing::Test::HasFailure()) return;
      if (!probe.HasFailed()) break;
    }
  }
}

}  // namespace test
