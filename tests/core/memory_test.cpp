#include "core/memory.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/object.h"
#include "core/owned_memory.h"
#include "tests/support/allocation_probe.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records what the hooks and the out-of-memory handler are told.
class MemoryManager : public testing::Test {
 protected:
  MemoryManager() {
    manager_.hooks = &kHooks;
    manager_.user_data = &events_;
    manager_.out_of_memory_handler = [](CKW_MemoryManager* manager, void* user_data) {
      EXPECT_EQ(user_data, manager->user_data);
      Note(manager, "out of memory");
      return 7;
    };
  }
  ~MemoryManager() override {
    manager_.hooks = nullptr;
    manager_.out_of_memory_handler = nullptr;
    manager_.user_data = nullptr;
  }

  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

  CKW_MemoryManager& manager_ = *KW_GetMemoryManager();
  test::AllocationProbe probe_;

 private:
  static void Note(CKW_MemoryManager* manager, std::string event) {
    static_cast<std::vector<std::string>*>(manager->user_data)->push_back(event);
  }
  static std::string Describe(std::string what, void* result, size_t size) {
    return what + " " + std::to_string(size) + (result ? "" : " failed");
  }

  static constexpr KW_AllocationHooks kHooks = {
      [](CKW_MemoryManager* manager, void* result, size_t size, uint32_t) {
        Note(manager, Describe("alloc", result, size));
      },
      [](CKW_MemoryManager* manager, void* result, size_t size, uint32_t, const char* file, int) {
        Note(manager, Describe(std::string("alloc in ") + file, result, size));
      },
      [](CKW_MemoryManager* manager, void*, void* result, size_t size, uint32_t) {
        Note(manager, Describe("realloc", result, size));
      },
      [](CKW_MemoryManager* manager, void*, void* result, size_t size, uint32_t, const char* file,
         int) { Note(manager, Describe(std::string("realloc in ") + file, result, size)); },
      [](CKW_MemoryManager* manager, void*, uint32_t) { Note(manager, "free"); },
  };

  std::vector<std::string> events_;
};

TEST_F(MemoryManager, RefusesEmptyRequestsQuietlyAndOversizedOnesWithAReport) {
  EXPECT_EQ(KW_Alloc(0, 8), nullptr);
  EXPECT_EQ(KW_Alloc(8, 0), nullptr);
  EXPECT_EQ(KW_Alloc(0x10000, 0x8000, kAllocMayFail), nullptr);
  EXPECT_TRUE(KW_CheckAllocSize(0x7FFFFFFF, 1));
  KW_Free(nullptr);
  EXPECT_THAT(TakeEvents(), IsEmpty());

  EXPECT_EQ(KW_Alloc(0x10000, 0x8000), nullptr);
  EXPECT_EQ(KW_Realloc(nullptr, SIZE_MAX / 2 + 2, 2), nullptr);
  EXPECT_THAT(TakeEvents(), ElementsAre("out of memory", "out of memory"));
  EXPECT_EQ(probe_.Requests(), 0u);
  EXPECT_EQ(manager_.ReportOutOfMemory(), 7);
}

TEST_F(MemoryManager, TellsTheHooksOfEveryRoute) {
  KW_Free(KW_ReallocBytes(KW_Realloc(nullptr, 4, 3), 5));
  EXPECT_THAT(TakeEvents(), ElementsAre("alloc 12", "realloc 5", "free"));

  IKW_Allocator* record = &manager_.default_allocator;
  record->Free(record, record->ReallocDebug(record, record->Alloc(record, 1), 2, "a.cpp", 1));
  record->Free(record, record->Realloc(record, record->AllocDebug(record, 3, "b.cpp", 1), 4));
  EXPECT_THAT(TakeEvents(), ElementsAre("alloc 1", "realloc in a.cpp 2", "free", "alloc in b.cpp 3",
                                        "realloc 4", "free"));
}

TEST_F(MemoryManager, ReportsAFailureAfterTheHookAndKeepsTheOldBlock) {
  struct Object : CKW_Object {
    int64_t value = 1;
  };
  const KW_UniquePtr<void> block(KW_Alloc(1, 1));
  probe_.FailAt(0, test::AllocationProbe::Failure::kFromThenOn);
  EXPECT_EQ(std::make_unique<Object>(), nullptr);
  EXPECT_EQ(KW_Realloc(block.get(), 2, 1, kAllocMayFail), nullptr);
  EXPECT_THAT(TakeEvents(),
              ElementsAre("alloc 1", "alloc 8 failed", "out of memory", "realloc 2 failed"));
  EXPECT_EQ(probe_.LiveBlocks(), 1u);
}

TEST(OwnedBuffer, KeepsItsContentsWhetherOrNotItCanGrow) {
  test::ForEachAllocationFailure([](const test::AllocationProbe&) {
    KW_Buffer<int> buffer;
    if (!buffer.Assign(std::array{1, 2})) return;
    const std::vector expected = buffer.Resize(4) ? std::vector{1, 2, 0, 0} : std::vector{1, 2};
    const KW_Buffer<int> moved = std::move(buffer);
    EXPECT_EQ(std::vector(moved.begin(), moved.end()), expected);
    EXPECT_TRUE(buffer.empty());
  });
}

}  // namespace
